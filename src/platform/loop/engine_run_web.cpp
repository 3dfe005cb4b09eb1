#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <functional>

#include "log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/image_cache.h"

// The browser's loop. A page cannot block, so no turn sleeps: each turn is one call from the
// browser's event loop, and the next is asked for only when something needs it (an event SDL
// queues, a timer or animation falling due, a transfer in flight). While nothing changes on
// screen, nothing runs at all.
namespace lumora::platform {
namespace {

constexpr int kIoPollMs = 100;  // while transfers are in flight: their stall and speed checks

struct WebLoop {
  Engine* engine = nullptr;
  long timeout_id = 0;      // the browser's timeout of the next turn; 0: none asked for
  double due_ms = 0;        // when it falls due (emscripten_get_now)
  bool in_turn = false;
  bool ended = false;
  bool told_idle = false;     // the page was told the app is idle after its first frame
  bool fonts_arrived = false;  // the page wrote the full fonts over the first-load ones
  std::function<void(int, int)> resize;  // the window to this many device pixels

  void schedule(int delay_ms) {
    if (ended) return;
    const double due = emscripten_get_now() + delay_ms;
    if (timeout_id != 0) {
      if (due_ms <= due) return;
      emscripten_clear_timeout(timeout_id);
    }
    due_ms = due;
    timeout_id = emscripten_set_timeout(&WebLoop::on_timeout, delay_ms, this);
  }

  static void on_timeout(void* self) { static_cast<WebLoop*>(self)->run_turn(); }

  void run_turn() {
    timeout_id = 0;
    in_turn = true;
    engine->turn(false);
    in_turn = false;
    if (engine->quit_requested()) return end();
    int next = engine->next_turn_ms();
    // Nothing due now: the full fonts, once they are in, take the first-load ones' place.
    if (next != 0 && fonts_arrived) {
      fonts_arrived = false;
      engine->reload_fonts();
      log_info("fonts: the full fonts are in; the texts are drawn with them");
      next = 0;
    }
    // Once the first frame is up and nothing is in flight, the page may load what can come
    // late (the full fonts): it would only have slowed the first frame and the first answers.
    if (!told_idle && next != 0 && engine->frames() > 0 && !engine->io_busy()) {
      told_idle = true;
      EM_ASM({
        if (typeof Module.onLumoraIdle === 'function') Module.onLumoraIdle();
      });
    }
    // Idle: decode an image ahead of its first use, then come round again.
    if (next != 0 && !engine->io_busy() && engine->preload_image()) next = 0;
    if (engine->io_busy()) next = next < 0 ? kIoPollMs : std::min(next, kIoPollMs);
    if (next >= 0) schedule(next);
  }

  void end() {
    ended = true;
    if (timeout_id != 0) emscripten_clear_timeout(timeout_id);
    timeout_id = 0;
    // The page says the app has ended and offers to start it again.
    EM_ASM({
      if (typeof Module.onLumoraExit === 'function') Module.onLumoraExit();
    });
  }

  // Called by SDL as each event is queued (input, a finished transfer): a turn soon handles it.
  // SDL's own marker of each poll is no event: waking for it would turn without end.
  static int on_event(void* self, SDL_Event* event) {
    if (event->type == SDL_POLLSENTINEL) return 0;
    auto* loop = static_cast<WebLoop*>(self);
    loop->schedule(0);
    return 0;
  }

  // For the page and its test: nothing due now, nothing in flight, nothing animating.
  bool idle() const {
    if (ended) return true;
    if (engine->io_busy() || engine->dirty() || engine->damage()) return false;
    const int next = engine->next_turn_ms();
    return next != 0 && (timeout_id == 0 || due_ms > emscripten_get_now());
  }
};

WebLoop* web_loop = nullptr;

}  // namespace

int Engine::run() {
  if (options_.headless) return 0;
  static WebLoop loop;
  loop.engine = this;
  // The page, not SDL, sizes the canvas: to the viewport in device pixels (SDL would take CSS
  // pixels), again at every resize and rotation.
  if (window_) SDL_SetWindowResizable(window_, SDL_FALSE);
  loop.resize = [this](int w, int h) {
    if (!window_ || w <= 0 || h <= 0) return;
    SDL_SetWindowSize(window_, w, h);
    relayout();
  };
  web_loop = &loop;
  SDL_AddEventWatch(&WebLoop::on_event, &loop);
  loop.schedule(0);
  // main() returns to the browser; the engine and the app stay alive for the page's life.
  emscripten_exit_with_live_runtime();
  return 0;
}

}  // namespace lumora::platform

// The page's idle hook: 1 while the app has nothing to do (its test waits for it).
extern "C" EMSCRIPTEN_KEEPALIVE int lumora_idle() {
  using lumora::platform::web_loop;
  return web_loop && web_loop->idle() ? 1 : 0;
}

// The number of frames drawn so far (the page's test and benchmark read it).
extern "C" EMSCRIPTEN_KEEPALIVE double lumora_frames() {
  using lumora::platform::web_loop;
  return web_loop ? static_cast<double>(web_loop->engine->frames()) : 0;
}

// The browser's back gesture (the page keeps a history entry of its own): the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_back() {
  using lumora::platform::web_loop;
  if (!web_loop || web_loop->ended) return;
  web_loop->engine->back();
  web_loop->schedule(0);
}

// The viewport's size in device pixels, from the page at start and at every resize.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_resize(int pixel_w, int pixel_h) {
  using lumora::platform::web_loop;
  if (!web_loop || web_loop->ended || !web_loop->resize) return;
  web_loop->resize(pixel_w, pixel_h);
  web_loop->schedule(0);
}

// The full fonts are written over the first-load ones (by the page, once they arrived): the
// next turn with nothing due opens them and draws every text again.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_fonts_arrived() {
  using lumora::platform::web_loop;
  if (!web_loop || web_loop->ended) return;
  web_loop->fonts_arrived = true;
  web_loop->schedule(0);
}

// The factor of the images the app draws now (1, 2 or 4): the page loads the images of one
// scale before the app starts, and checks its choice against the app's.
extern "C" EMSCRIPTEN_KEEPALIVE int lumora_image_scale() {
  using lumora::platform::web_loop;
  if (!web_loop) return 0;
  return lumora::platform::ImageCache::variant_factor(web_loop->engine->metrics().scale);
}
