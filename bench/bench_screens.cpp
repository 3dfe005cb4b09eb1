// Frames of every screen and overlay at 640 x 1136 with the software renderer (headless), with
// the whole draw history in the data files: the steady frame (the same screen painted again)
// and the first frame (entering it: build and paint), each against a floor frame of the same
// run (clear and one full-screen picture). Goals: every steady frame <= 3x the floor; every
// first frame (entered again, and after the launch screen) <= 8x the floor; the absolute
// figures are printed against 8.3 ms (one frame at 120 Hz). The first frame is shown three
// times: entering again (what the painter has cached stays); in a freshly started app after
// the launch screen's idle seconds, in which the window loop decodes the images ahead
// (Engine::preload_image), as the first visit of each run in a window sees it; and cold, in a
// freshly started app with nothing decoded ahead (medians of a few fresh starts each).
//
//   build/release/bin/bench_screens [google benchmark flags]

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/lumora_app.h"
#include "bench_support.h"
#include "platform/driver/script_runner.h"
#include "platform/loop/engine.h"
#include "screens/common/scene_names.h"
#include "screens/scr_checking_draw/scr_checking_draw_rules.h"

namespace {

namespace fs = std::filesystem;
namespace names = lumora::screens::names;

constexpr int kW = 640, kH = 1136;

struct Case {
  const char* label;
  std::string_view scene;
  std::string_view overlay;  // empty: none
  int draw_type = 0;         // the overlay's game
  bool exit_prompt = false;  // the back key's confirmation over the scene
};

const Case kCases[] = {
    {"launch", names::scene_play, {}},
    {"home", names::scr_home_scroll, {}},
    {"prize overlay", names::scr_home_scroll, names::scr_prizeinfo, 2},
    {"draw history", names::scr_drawhistory, {}},
    {"checking", names::scr_checking_draw, {}},
    {"check overlay", names::scr_checking_draw, names::check_biglotto_draw, 3},
    {"analysis", names::scr_analyst1, {}},
    {"favourites", names::scr_favourite, {}},
    {"hot and cold", names::scr_hot_number, {}},
    {"exit confirmation", names::scr_home_scroll, {}, 0, true},
};

struct App {
  fs::path root;
  std::unique_ptr<lumora::app::LumoraApp> app;  // outlives the engine
  std::unique_ptr<lumora::platform::Engine> engine;

  bool make() {
    root = lumora::bench::make_temp_root();
    if (root.empty()) return false;
    if (!lumora::bench::make_full_history(root / "documents") || !start()) return false;
    pick();
    return true;
  }

  // Five picks of 今彩539, so the check overlay has matches to show (the checking screen
  // makes the balls).
  void pick() {
    engine->scenes().gotoScene(std::string(names::scr_checking_draw));
    lumora::MyApp& my = app->myapp();
    lumora::screens::checking::show_game(lumora::screens::checking::zones_of(my), 3);
    for (int id : {5, 12, 16, 21, 39}) my.lucky_no[static_cast<std::size_t>(id - 1)].enabled = true;
  }

  bool start() {
    engine.reset();  // first: the screens hold the app's context until the engine ends
    app.reset();
    const fs::path documents = root / "documents";
    lumora::platform::EngineOptions options = lumora::bench::headless_app_options(documents);
    options.screen_w = kW;
    options.screen_h = kH;
    lumora::app::apply_display_profile(options);
    engine = std::make_unique<lumora::platform::Engine>(options);
    app = std::make_unique<lumora::app::LumoraApp>(options.results_server);
    if (!app->start(*engine)) return false;
    return true;
  }

  // The first frame of `c` in a freshly started app, in ms (the scene under an overlay or
  // the confirmation is entered first, untimed); negative when the app did not start.
  double cold_first(const Case& c, bool preload) {
    if (!start()) return -1;
    auto& scenes = engine->scenes();
    engine->render();  // the launch screen's first frame
    if (preload)
      while (engine->preload_image()) {
      }
    if (c.overlay == names::check_biglotto_draw) pick();
    if (!c.overlay.empty() || c.exit_prompt) {
      scenes.gotoScene(std::string(c.scene));
      engine->render();
    } else {
      scenes.gotoScene(std::string(names::scene_play));
      engine->render();
    }
    const auto t0 = std::chrono::steady_clock::now();
    enter(c);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

  // Somewhere else than `c`: a screen that is none of the cases' scenes.
  void leave(const Case& c) {
    auto& scenes = engine->scenes();
    if (c.exit_prompt) {
      lumora::platform::ScriptRunner runner(*engine);
      runner.run_text("tap-text Cancel\n");
    }
    if (scenes.overlay()) scenes.hideOverlay();
    scenes.gotoScene(std::string(c.scene == names::scr_analyst1 ? names::scr_favourite
                                                                 : names::scr_analyst1));
    engine->render();
  }

  void enter(const Case& c) {
    auto& scenes = engine->scenes();
    if (!scenes.current_scene() || scenes.current_scene()->name() != c.scene)
      scenes.gotoScene(std::string(c.scene));
    if (!c.overlay.empty()) {
      lumora::platform::OverlayOptions o;
      o.modal = true;
      o.params.set("draw_type", c.draw_type);
      scenes.showOverlay(std::string(c.overlay), o);
    }
    if (c.exit_prompt) engine->back();
    engine->render();
  }
};

App* g_app = nullptr;

void steady(benchmark::State& state, const Case* c) {
  g_app->leave(*c);
  g_app->enter(*c);
  g_app->engine->advance(1000);  // past every cross-fade
  for (auto _ : state) {
    g_app->engine->invalidate();
    g_app->engine->render();
  }
}

void first(benchmark::State& state, const Case* c) {
  for (auto _ : state) {
    state.PauseTiming();
    g_app->leave(*c);
    state.ResumeTiming();
    g_app->enter(*c);
  }
}

// The floor: clear and one full-screen picture, on a software renderer of the same size.
void floor_frame(benchmark::State& state) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r || !picture) {
    state.SkipWithError("no software renderer");
    return;
  }
  auto* px = static_cast<Uint32*>(picture->pixels);
  for (int i = 0; i < kW * kH; ++i) px[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, picture);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_RenderFlush(r);
  }
  SDL_DestroyTexture(tex);
  SDL_FreeSurface(picture);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace

int main(int argc, char** argv) {
  App app;
  if (!app.make()) return 1;
  g_app = &app;

  benchmark::RegisterBenchmark("floor", floor_frame)->Unit(benchmark::kMillisecond)->MinTime(0.3);
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark((std::string("steady/") + c.label).c_str(), steady, &c)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
    benchmark::RegisterBenchmark((std::string("first/") + c.label).c_str(), first, &c)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
  }
  benchmark::Initialize(&argc, argv);
  lumora::bench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  std::vector<double> cold, launched;
  for (const Case& c : kCases) {
    std::vector<double> samples, after_launch;
    for (int i = 0; i < 5; ++i) {
      samples.push_back(app.cold_first(c, false));
      after_launch.push_back(app.cold_first(c, true));
    }
    cold.push_back(lumora::bench::median(samples));
    launched.push_back(lumora::bench::median(after_launch));
  }

  const double floor = recorder.times["floor"];
  std::printf("\nfloor frame (clear and one full-screen picture, %dx%d): %.3f ms\n", kW, kH, floor);
  std::printf("%-20s %10s %8s %10s %8s %13s %8s %10s\n", "screen", "steady ms", "x floor",
              "first ms", "x floor", "launched ms", "x floor", "cold ms");
  bool met = floor > 0;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    const double s = recorder.times[std::string("steady/") + c.label];
    const double f = recorder.times[std::string("first/") + c.label];
    const double x = floor > 0 ? 1 / floor : 0.0;
    const bool ok = floor > 0 && s <= 3 * floor && f <= 8 * floor && launched[i] <= 8 * floor;
    met &= ok;
    std::printf("%-20s %10.3f %8.2f %10.3f %8.2f %13.3f %8.2f %10.3f%s%s\n", c.label, s, s * x, f,
                f * x, launched[i], launched[i] * x, cold[i], ok ? "" : "   above a goal",
                std::max({s, f, launched[i], cold[i]}) <= 8.3 ? "" : "   (over 8.3 ms)");
  }
  std::printf("goals: steady <= 3x the floor, first (again and after the launch screen) <= 8x "
              "the floor: %s\n",
              met ? "met" : "not met");

  app.engine.reset();  // the screens hold the app's context until the engine ends
  app.app.reset();
  std::error_code ec;
  fs::remove_all(app.root, ec);
  benchmark::Shutdown();
  return 0;
}
