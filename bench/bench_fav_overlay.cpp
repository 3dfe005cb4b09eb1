// Opening the favourite check overlay on the whole 今彩539 history (the cross-fade, then the
// list file read whole and decoded and the rows in view built) against the time simdjson's
// DOM parser takes merely to parse the same file, in the same run. Goal: opening takes at
// most 2x the bare parse, and the frame after opening holds only the rows in view.
//
//   build/release/bin/bench_fav_overlay [google benchmark flags]

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/lumora_app.h"
#include "bench_support.h"
#include "core/file_io.h"
#include "platform/loop/engine.h"
#include "platform/widgets/table_view/table_view.h"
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
  bool make() {
    const auto one_favourite = [](const fs::path& documents) {
      return lumora::write_file_atomic(documents / "user_fav.json",
                                       R"([{"draw_no":"","drawtype":3,"no1":5,"no2":12,"no3":16,)"
                                       R"("no4":21,"no5":39,"no6":"","no7":"","no8":"",)"
                                       R"("used":true}])");
    };
    if (!start(kListFile, 1, one_favourite)) return false;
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

Fixture* g_fixture = nullptr;

void BM_DomParseOnly(benchmark::State& state) { lumora::bench::parse_only(state, g_fixture->list); }

// Build, cross-fade, read, decode and first rows: everything until the overlay stands full.
void BM_OpenOverlay(benchmark::State& state) {
  lumora::bench::open_overlay_loop(state, *g_fixture, false);
}

// The same with the first frame painted (software renderer, headless), for the record.
void BM_OpenOverlayAndPaint(benchmark::State& state) {
  lumora::bench::open_overlay_loop(state, *g_fixture, true);
}

BENCHMARK(BM_DomParseOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenOverlay)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenOverlayAndPaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  Fixture fixture;
  if (!fixture.make()) return 1;
  g_fixture = &fixture;

  benchmark::Initialize(&argc, argv);
  lumora::bench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  // What the frame after opening holds.
  fixture.open();
  fixture.engine->render();
  const lumora::screens::CheckFavDraw* overlay = fixture.overlay();
  int status = 0;
  if (overlay && overlay->table()) {
    const lumora::platform::TableView& table = *overlay->table();
    const std::size_t built = table.built_rows().size();
    const int in_view = static_cast<int>(std::ceil(table.height / table.row_height())) + 1;
    std::printf(
        "\n%s: %zu bytes, %zu draws; rows built after opening: %zu (at most %d fit the "
        "view)\n",
        kListFile, fixture.list.size(), overlay->draw_count(), built, in_view);
    if (static_cast<int>(built) > in_view || overlay->draw_count() == 0) status = 1;
  } else {
    std::printf("\nthe overlay did not open\n");
    status = 1;
  }
  const double parse = recorder.times["BM_DomParseOnly"];
  const double open = recorder.times["BM_OpenOverlay"];
  const double paint = recorder.times["BM_OpenOverlayAndPaint"];
  if (parse > 0 && open > 0) {
    std::printf(
        "DOM parse only: %.3f ms   open (fade, read, decode, first rows): %.3f ms   "
        "ratio %.2f (goal <= 2)\n",
        parse, open, open / parse);
  }
  if (paint > 0) std::printf("open and paint the first frame: %.3f ms\n", paint);

  fixture.engine.reset();  // the screens hold the app's context until the engine ends
  fixture.app.reset();
  std::error_code ec;
  fs::remove_all(fixture.root, ec);
  benchmark::Shutdown();
  return status;
}
