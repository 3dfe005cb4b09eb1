// Opening the check results overlay on the whole 今彩539 history, once and 16 times over (read
// the list file, decode it, build the rows in view) against the time simdjson's DOM parser
// takes merely to parse the same file, in the same run. Goals: an opening over an unchanged
// file (its list reused) at 16x takes at most 1.2x the same opening at 1x; an opening over a
// changed file (read and decoded again) takes at most 2x the bare parse at both sizes; the
// frame after opening holds only the rows in view.
//
//   build/release/bin/bench_check_overlay [google benchmark flags]

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/lumora_app.h"
#include "bench_support.h"
#include "core/file_io.h"
#include "platform/loop/engine.h"
#include "screens/check_biglotto_draw/check_biglotto_draw.h"
#include "screens/common/scene_names.h"
#include "screens/scr_checking_draw/scr_checking_draw_rules.h"

namespace {

namespace fs = std::filesystem;
namespace names = lumora::screens::names;

constexpr const char* kListFile = "today_lotto_list.json";

// The app running headless on the checking screen with 今彩539 and five picks, its documents
// holding every data file with the whole history.
struct Fixture : lumora::bench::HistoryApp {
  bool make(int times) {
    if (!start(kListFile, times)) return false;
    engine->scenes().gotoScene(std::string(names::scr_checking_draw));
    lumora::MyApp& my = app->myapp();
    lumora::screens::checking::show_game(lumora::screens::checking::zones_of(my), 3);
    for (int id : {5, 12, 16, 21, 39}) my.lucky_no[static_cast<std::size_t>(id - 1)].enabled = true;
    return true;
  }

  void open() {
    lumora::platform::OverlayOptions o;
    o.modal = true;
    o.cross_fade_ms = 250;
    o.params.set("draw_type", 3);
    engine->scenes().showOverlay(std::string(names::check_biglotto_draw), o);
  }
  const lumora::screens::CheckBiglottoDraw* overlay() const {
    return dynamic_cast<const lumora::screens::CheckBiglottoDraw*>(engine->scenes().overlay());
  }
};

constexpr int kSizes[] = {1, 16};
Fixture g_fixtures[2];
Fixture& fixture_of(const benchmark::State& state) { return g_fixtures[state.range(0) == 1 ? 0 : 1]; }

void BM_DomParseOnly(benchmark::State& state) {
  lumora::bench::parse_only(state, fixture_of(state).list);
}

// Read, decode and first rows: everything showOverlay does before the cross-fade starts.
void BM_OpenOverlay(benchmark::State& state) {
  lumora::bench::open_overlay_loop(state, fixture_of(state), false);
}

// The same with the list file changed before every opening: read and decoded again.
void BM_OpenChanged(benchmark::State& state) {
  lumora::bench::open_overlay_loop(state, fixture_of(state), false, true);
}

// The same with the first frame painted (software renderer, headless), for the record.
void BM_OpenOverlayAndPaint(benchmark::State& state) {
  lumora::bench::open_overlay_loop(state, fixture_of(state), true);
}

BENCHMARK(BM_DomParseOnly)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenOverlay)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenChanged)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenOverlayAndPaint)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return lumora::bench::run_overlay_benchmarks(argc, argv, g_fixtures, kSizes, kListFile,
                                               "read, decode, first rows");
}
