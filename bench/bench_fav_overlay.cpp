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
  for (int i = 0; i < 2; ++i)
    if (!g_fixtures[i].make(kSizes[i])) return 1;

  benchmark::Initialize(&argc, argv);
  lumora::bench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  int status = 0;
  for (int i = 0; i < 2; ++i) {
    Fixture& fixture = g_fixtures[i];
    const std::string arg = "/" + std::to_string(kSizes[i]);
    // What the frame after opening holds.
    fixture.open();
    fixture.engine->render();
    const lumora::screens::CheckFavDraw* overlay = fixture.overlay();
    if (overlay && overlay->table()) {
      const lumora::platform::TableView& table = *overlay->table();
      const std::size_t built = table.built_rows().size();
      const int in_view = static_cast<int>(std::ceil(table.height / table.row_height())) + 1;
      std::printf("\n%dx: %s: %zu bytes, %zu draws; rows built after opening: %zu (at most %d "
                  "fit the view)\n",
                  kSizes[i], kListFile, fixture.list.size(), overlay->draw_count(), built, in_view);
      if (static_cast<int>(built) > in_view || overlay->draw_count() == 0) status = 1;
    } else {
      std::printf("\n%dx: the overlay did not open\n", kSizes[i]);
      status = 1;
    }
    const double parse = recorder.times["BM_DomParseOnly" + arg];
    const double open = recorder.times["BM_OpenOverlay" + arg];
    const double changed = recorder.times["BM_OpenChanged" + arg];
    const double open_1x = recorder.times["BM_OpenOverlay/1"];
    if (parse > 0 && changed > 0) {
      std::printf("DOM parse only: %.3f ms   open a changed file (fade, read, decode, first "
                  "rows): %.3f ms   ratio %.2f (goal <= 2)\n",
                  parse, changed, changed / parse);
      if (changed / parse > 2) status = 1;
    }
    if (open > 0 && open_1x > 0) {
      std::printf("open an unchanged file: %.3f ms   against 1x: %.2f (goal <= 1.2)\n", open,
                  open / open_1x);
      if (open / open_1x > 1.2) status = 1;
    }
    const double paint = recorder.times["BM_OpenOverlayAndPaint" + arg];
    if (paint > 0) std::printf("open and paint the first frame: %.3f ms\n", paint);
    fixture.engine.reset();  // the screens hold the app's context until the engine ends
    fixture.app.reset();
    std::error_code ec;
    fs::remove_all(fixture.root, ec);
  }
  benchmark::Shutdown();
  return status;
}
