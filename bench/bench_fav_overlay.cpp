// Opening the favourite check overlay on the whole 今彩539 history (the cross-fade, then the
// list file read whole and decoded and the rows in view built) against the time simdjson's
// DOM parser takes merely to parse the same file, in the same run, once and 16 times over.
// Goals: an opening over an unchanged file (its list reused) at 16x takes at most 1.2x the same
// opening at 1x; an opening over a changed file (read and decoded again) at most 2x the bare
// parse; the frame after opening holds only the rows in view.
//
//   build/release/bin/bench_fav_overlay [google benchmark flags]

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
#include "screens/check_fav_draw/check_fav_draw.h"
#include "screens/common/scene_names.h"
#include "screens/common/theme.h"
#include "screens/scr_favourite/scr_favourite_rules.h"

namespace {

namespace fs = std::filesystem;
namespace names = lumora::screens::names;

constexpr const char* kListFile = "today_lotto_list.json";

// The app running headless on the favourites screen with one 今彩539 favourite, its documents
// holding every data file with the whole history.
struct Fixture : lumora::bench::HistoryApp {
  bool make(int times) {
    const auto one_favourite = [](const fs::path& documents) {
      return lumora::write_file_atomic(documents / "user_fav.json",
                                       R"([{"draw_no":"","drawtype":3,"no1":5,"no2":12,"no3":16,)"
                                       R"("no4":21,"no5":39,"no6":"","no7":"","no8":"",)"
                                       R"("used":true}])");
    };
    if (!start(kListFile, times, one_favourite)) return false;
    engine->scenes().gotoScene(std::string(names::scr_favourite));
    lumora::MyApp& my = app->myapp();
    if (my.favourite_draw.size() != 1) return false;
    // The picks as the favourite's check button sets them.
    return lumora::screens::favourite::select_for_check(lumora::screens::checking::zones_of(my),
                                                        my.favourite_draw[0]) == 3;
  }

  // The favourites screen's check of its one favourite, through to the rows after the fade.
  void open() {
    lumora::platform::OverlayOptions o;
    o.modal = false;
    o.cross_fade_ms = lumora::screens::theme::kCrossFadeMs;
    o.params.set("draw_type", 3);
    engine->scenes().showOverlay(std::string(names::check_fav_draw), o);
    engine->advance(lumora::screens::theme::kCrossFadeMs);
  }
  const lumora::screens::CheckFavDraw* overlay() const {
    return dynamic_cast<const lumora::screens::CheckFavDraw*>(engine->scenes().overlay());
  }
};

constexpr int kSizes[] = {1, 16};
Fixture g_fixtures[2];
Fixture& fixture_of(const benchmark::State& state) { return g_fixtures[state.range(0) == 1 ? 0 : 1]; }

void BM_DomParseOnly(benchmark::State& state) {
  lumora::bench::parse_only(state, fixture_of(state).list);
}

// Build, cross-fade, read (or reuse), decode and first rows: until the overlay stands full.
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

BENCHMARK(BM_DomParseOnly)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_OpenOverlay)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_OpenChanged)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_OpenOverlayAndPaint)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  return lumora::bench::run_overlay_benchmarks(argc, argv, g_fixtures, kSizes, kListFile,
                                               "fade, read, decode, first rows");
}
