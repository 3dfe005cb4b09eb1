// Entering the draw history and result analysis screens, and a frame while a finger drags fast
// through their 今彩539 list, with the whole real history against lists of ten draws, in one
// run. Only the rows in view are built, so the length of the lists should barely show.
// Goals: entering (build to first frame) within 1.2x of the ten-draw lists, a drag frame within
// 1.1x; both printed with their absolute times against the 8.3 ms frame of a 120 Hz screen.
//
//   build/release/bin/bench_draw_lists [google benchmark flags]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/lumora_app.h"
#include "bench_support.h"
#include "platform/loop/engine.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/common/scene_names.h"

namespace {

namespace fs = std::filesystem;
namespace names = lumora::screens::names;
using lumora::DrawList;

constexpr int kShortDraws = 10;
constexpr double kFrameBudgetMs = 1000.0 / 120;
constexpr int kGames[] = {1, 2, 3, 4, 7};  // every list either screen shows

// The app running headless with every data file holding the whole history; `full` and `short`
// hold each list whole and cut to its ten newest draws, to put into myapp in turn.
struct Fixture {
  fs::path root;
  std::unique_ptr<lumora::app::LumoraApp> app;  // outlives the engine
  std::unique_ptr<lumora::platform::Engine> engine;
  std::vector<DrawList> full, ten;

  bool make() {
    root = lumora::bench::make_temp_root();
    if (root.empty()) return false;
    const fs::path documents = root / "documents";
    if (!lumora::bench::make_full_history(documents)) return false;
    const lumora::platform::EngineOptions options = lumora::bench::headless_app_options(documents);
    engine = std::make_unique<lumora::platform::Engine>(options);
    app = std::make_unique<lumora::app::LumoraApp>(options.results_server);
    if (!app->start(*engine)) return false;
    engine->advance(3000);  // past the launch screen
    for (int code : kGames) {
      const DrawList& list = app->myapp().draw_list(code);
      full.push_back(list);
      const std::size_t n = std::min<std::size_t>(kShortDraws, list->size());
      ten.push_back(lumora::make_draw_list(
          std::vector<lumora::DrawRecord>(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(n))));
    }
    return true;
  }

  void use(bool whole) {
    for (std::size_t i = 0; i < std::size(kGames); ++i) {
      app->myapp().draw_list(kGames[i]) = whole ? full[i] : ten[i];
    }
  }
  std::size_t today_draws() const { return app->myapp().draw_list(3)->size(); }

  // The screen built anew (as a tab press does) and its first frame painted.
  void enter(std::string_view scene) {
    engine->scenes().gotoScene(std::string(scene));
    engine->render();
  }

  lumora::platform::TableView* table(std::string_view name) const {
    lumora::platform::Scene* s = engine->scenes().current_scene();
    return s ? dynamic_cast<lumora::platform::TableView*>(s->root().find(name)) : nullptr;
  }
};

Fixture* g_fixture = nullptr;

void enter_screen(benchmark::State& state, std::string_view scene, bool whole) {
  g_fixture->use(whole);
  for (auto _ : state) g_fixture->enter(scene);
  state.counters["draws_539"] = static_cast<double>(g_fixture->today_draws());
}

// A finger dragging up the 今彩539 list at 40 units a frame (4,800 units a second at 120 Hz,
// more than a list row every frame), lifted and put down again every ten frames; each
// iteration is one frame: the move, 8 ms of the clock, the paint.
void drag_frames(benchmark::State& state, std::string_view scene, std::string_view tap_name,
                 std::string_view table_name, bool whole) {
  g_fixture->use(whole);
  g_fixture->enter(scene);
  lumora::platform::Engine& e = *g_fixture->engine;
  lumora::platform::Scene* s = e.scenes().current_scene();
  auto* button = s ? s->root().find(tap_name) : nullptr;
  lumora::platform::TableView* table = g_fixture->table(table_name);
  if (!button || !table) {
    state.SkipWithError("no 今彩539 button or list");
    return;
  }
  const lumora::platform::RectF b = button->content_bounds();
  e.press({b.x + b.w / 2, b.y + b.h / 2});
  e.release({b.x + b.w / 2, b.y + b.h / 2});
  e.render();

  constexpr float kTop = 470, kStep = 40;
  constexpr int kFramesPerStroke = 10;
  const float x = 160;
  int frame = 0;
  float y = kTop;
  for (auto _ : state) {
    if (frame % kFramesPerStroke == 0) {
      state.PauseTiming();
      if (frame > 0) e.release({x, y});
      // Deep in the list, but never at its end: go back up now and then.
      if (table->scroll_y() > table->max_scroll() - 2000) table->scroll_to(0);
      y = kTop;
      e.press({x, y});
      state.ResumeTiming();
    }
    y -= kStep;
    e.move({x, y});
    e.advance(8);
    e.render();
    ++frame;
  }
  e.release({x, y});
  state.counters["rows_built"] = static_cast<double>(table->built_rows().size());
}

// For comparison: the same screen standing still on the same list, the same rows repainted.
void still_frames(benchmark::State& state, std::string_view scene, std::string_view tap_name) {
  g_fixture->use(true);
  g_fixture->enter(scene);
  lumora::platform::Engine& e = *g_fixture->engine;
  lumora::platform::Scene* s = e.scenes().current_scene();
  auto* button = s ? s->root().find(tap_name) : nullptr;
  if (!button) {
    state.SkipWithError("no 今彩539 button");
    return;
  }
  const lumora::platform::RectF b = button->content_bounds();
  e.press({b.x + b.w / 2, b.y + b.h / 2});
  e.release({b.x + b.w / 2, b.y + b.h / 2});
  for (auto _ : state) {
    e.invalidate();
    e.render();
  }
}

void BM_EnterHistory_Full(benchmark::State& s) { enter_screen(s, names::scr_drawhistory, true); }
void BM_EnterHistory_Ten(benchmark::State& s) { enter_screen(s, names::scr_drawhistory, false); }
void BM_EnterAnalysis_Full(benchmark::State& s) { enter_screen(s, names::scr_analyst1, true); }
void BM_EnterAnalysis_Ten(benchmark::State& s) { enter_screen(s, names::scr_analyst1, false); }
void BM_DragHistory539_Full(benchmark::State& s) {
  drag_frames(s, names::scr_drawhistory, "game_3", "list_3", true);
}
void BM_DragHistory539_Ten(benchmark::State& s) {
  drag_frames(s, names::scr_drawhistory, "game_3", "list_3", false);
}
void BM_DragAnalysis539_Full(benchmark::State& s) {
  drag_frames(s, names::scr_analyst1, "game_3", "table_3", true);
}
void BM_DragAnalysis539_Ten(benchmark::State& s) {
  drag_frames(s, names::scr_analyst1, "game_3", "table_3", false);
}

void BM_StillHistory539_Full(benchmark::State& s) { still_frames(s, names::scr_drawhistory, "game_3"); }

// Ten-draw and full runs take turns, so that a machine busy with other work weighs on both.
#define LUMORA_BENCH(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true)
LUMORA_BENCH(BM_EnterHistory_Ten);
LUMORA_BENCH(BM_EnterHistory_Full);
LUMORA_BENCH(BM_EnterAnalysis_Ten);
LUMORA_BENCH(BM_EnterAnalysis_Full);
LUMORA_BENCH(BM_DragHistory539_Ten);
LUMORA_BENCH(BM_DragHistory539_Full);
LUMORA_BENCH(BM_DragAnalysis539_Ten);
LUMORA_BENCH(BM_DragAnalysis539_Full);
LUMORA_BENCH(BM_StillHistory539_Full);

}  // namespace

int main(int argc, char** argv) {
  Fixture fixture;
  if (!fixture.make()) return 1;
  g_fixture = &fixture;

  benchmark::Initialize(&argc, argv);
  lumora::bench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  struct Goal {
    const char* what;
    const char* full;
    const char* ten;
    double max_ratio;
  };
  const Goal goals[] = {
      {"enter draw history", "BM_EnterHistory_Full", "BM_EnterHistory_Ten", 1.2},
      {"enter result analysis", "BM_EnterAnalysis_Full", "BM_EnterAnalysis_Ten", 1.2},
      {"drag frame, draw history 今彩539", "BM_DragHistory539_Full", "BM_DragHistory539_Ten", 1.1},
      {"drag frame, result analysis 今彩539", "BM_DragAnalysis539_Full", "BM_DragAnalysis539_Ten",
       1.1},
  };
  fixture.use(true);
  std::printf("\n今彩539 %zu draws whole, %d in the short lists; medians, budget %.1f ms a frame "
              "(120 Hz)\n",
              fixture.today_draws(), kShortDraws, kFrameBudgetMs);
  int status = 0;
  for (const Goal& g : goals) {
    const double full = recorder.times[g.full], ten = recorder.times[g.ten];
    if (full <= 0 || ten <= 0) {
      std::printf("%-36s not measured\n", g.what);
      status = 1;
      continue;
    }
    const double ratio = full / ten;
    const bool ok = ratio <= g.max_ratio && full <= kFrameBudgetMs;
    std::printf("%-36s whole %.3f ms  ten %.3f ms  ratio %.2f (goal <= %.1f)  %s the %.1f ms budget  "
                "%s\n",
                g.what, full, ten, ratio, g.max_ratio,
                full <= kFrameBudgetMs ? "inside" : "OVER", kFrameBudgetMs, ok ? "ok" : "MISSED");
    if (!ok) status = 1;
  }

  // A list of ten draws shows at most ten rows (fewer while it is pulled past its end), the whole
  // history a full view of them: the frame is mostly painting. Against the same rows standing
  // still, what building rows as they come into view adds while dragging:
  const double drag = recorder.times["BM_DragHistory539_Full"];
  const double still = recorder.times["BM_StillHistory539_Full"];
  if (drag > 0 && still > 0) {
    std::printf("%-36s drag %.3f ms  still %.3f ms  ratio %.2f (for comparison)\n",
                "draw history 今彩539, whole history", drag, still, drag / still);
  }

  fixture.engine.reset();  // the screens hold the app's context until the engine ends
  fixture.app.reset();
  std::error_code ec;
  fs::remove_all(fixture.root, ec);
  benchmark::Shutdown();
  return status;
}
