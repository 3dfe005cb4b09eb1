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
// Every figure is paired with a floor frame timed just before it, in alternating rounds.
//
//   build/release/bin/bench_screens

#include <SDL.h>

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

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The floor: clear and one full-screen blended picture, on a software renderer of the same size.
struct Floor {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  bool make() {
    target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
    renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!renderer || !picture) return false;
    auto* px = static_cast<Uint32*>(picture->pixels);
    for (int i = 0; i < kW * kH; ++i)
      px[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_FreeSurface(picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture != nullptr;
  }
  double frame_ms() {
    const auto t0 = Clock::now();
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    return ms_since(t0);
  }
  ~Floor() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
};

// A figure and its ratio to the floor, from rounds that each time a floor frame and then one
// sample: the medians of the sample and of its ratios, so a swing of the machine's speed moves
// both sides of each pair alike.
struct Paired {
  double ms = 0, ratio = 0;
};
template <typename Sample>
Paired paired(Floor& floor, int rounds, Sample sample) {
  std::vector<double> times, ratios;
  for (int i = 0; i < rounds; ++i) {
    const double f = floor.frame_ms();
    const double t = sample();
    times.push_back(t);
    if (f > 0) ratios.push_back(t / f);
  }
  return {lumora::bench::median(times), lumora::bench::median(ratios)};
}

}  // namespace

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  App app;
  Floor floor;
  if (!app.make() || !floor.make()) return 1;
  constexpr int kRounds = 40;
  for (int i = 0; i < 20; ++i) floor.frame_ms();  // warm

  struct Row {
    Paired steady, first, launched, cold;
  };
  std::vector<Row> rows;
  for (const Case& c : kCases) {
    Row row;
    app.leave(c);
    app.enter(c);
    app.engine->advance(1000);  // past every cross-fade
    row.steady = paired(floor, kRounds, [&] {
      const auto t0 = Clock::now();
      app.engine->invalidate();
      app.engine->render();
      return ms_since(t0);
    });
    row.first = paired(floor, kRounds, [&] {
      app.leave(c);
      const auto t0 = Clock::now();
      app.enter(c);
      return ms_since(t0);
    });
    rows.push_back(row);
  }
  // Fresh starts last: each makes a new app.
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    rows[i].cold = paired(floor, 5, [&] { return app.cold_first(c, false); });
    rows[i].launched = paired(floor, 5, [&] { return app.cold_first(c, true); });
  }

  const Paired floor_alone = paired(floor, kRounds, [&] { return floor.frame_ms(); });
  std::printf("floor frame (clear and one full-screen blended picture, %dx%d): %.3f ms; each "
              "figure is a median of rounds that time a floor frame and then it\n",
              kW, kH, floor_alone.ms);
  std::printf("%-20s %10s %8s %10s %8s %13s %8s %10s %8s\n", "screen", "steady ms", "x floor",
              "first ms", "x floor", "launched ms", "x floor", "cold ms", "x floor");
  bool met = true;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Row& r = rows[i];
    const bool ok = r.steady.ratio <= 3 && r.first.ratio <= 8 && r.launched.ratio <= 8;
    met &= ok;
    const double worst = std::max({r.steady.ms, r.first.ms, r.launched.ms, r.cold.ms});
    std::printf("%-20s %10.3f %8.2f %10.3f %8.2f %13.3f %8.2f %10.3f %8.2f%s%s\n", kCases[i].label,
                r.steady.ms, r.steady.ratio, r.first.ms, r.first.ratio, r.launched.ms,
                r.launched.ratio, r.cold.ms, r.cold.ratio, ok ? "" : "   above a goal",
                worst <= 8.3 ? "" : "   (over 8.3 ms)");
  }
  std::printf("goals: steady <= 3x the floor, first (again and after the launch screen) <= 8x "
              "the floor: %s; absolute figures against 8.3 ms (one frame at 120 Hz)\n",
              met ? "met" : "not met");

  app.engine.reset();  // the screens hold the app's context until the engine ends
  app.app.reset();
  std::error_code ec;
  fs::remove_all(app.root, ec);
  return 0;
}
