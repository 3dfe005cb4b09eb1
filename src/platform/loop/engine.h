#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "platform/device/device.h"
#include "platform/device/random.h"
#include "platform/display/display_services.h"
#include "platform/display/group.h"
#include "platform/files/files.h"
#include "platform/input/input_router.h"
#include "platform/loop/engine_options.h"
#include "platform/loop/fade_store.h"
#include "platform/loop/io_source.h"
#include "platform/loop/metrics.h"
#include "platform/loop/subscription.h"
#include "platform/render/font_registry.h"
#include "platform/render/image_cache.h"
#include "platform/scene/scene_manager.h"

struct SDL_Rect;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace lumora::platform {

class SdlPainter;

// The one loop on the one event thread. Each turn: SDL events → IoSources perform →
// timers and transitions → render if anything changed → sleep until the next event,
// timer or frame (short IoSource waits while transfers are in flight). Headless, there
// is no window and no real time: the clock is virtual, the driver moves it (advance),
// and frames are drawn only for screenshots, on an offscreen XRGB8888 surface with
// SDL's software renderer.
class Engine final : private DisplayServices {
 public:
  explicit Engine(EngineOptions options);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this thread, while one exists (widgets reach timers through it).
  static Engine* current();

  const EngineOptions& options() const { return options_; }
  bool headless() const { return options_.headless; }

  // Window: runs turns until quit(); returns 0. Headless: returns at once.
  int run();
  void quit();
  bool quit_requested() const { return quit_; }
  // One turn of the window loop; `wait` lets it sleep until something happens.
  void turn(bool wait);
  // Milliseconds until a timer or animation needs a turn (0: now); -1 when only an event
  // will (a loop driven from outside, the browser's, sleeps that long).
  int next_turn_ms() const { return next_wait_ms(); }

  // Virtual clock: moves time by ms, running every timer and transition due on the way,
  // each at its own time. Ignored with a real clock.
  void advance(int ms);
  // Lets IoSources work until none is busy or max_real_ms of real time passed; true
  // when none is busy at the end.
  bool pump_io(int max_real_ms);
  uint64_t now_ms() const { return scheduler_.now(); }

  Timer after(int ms, std::function<void()> fn);
  Timer every(int ms, std::function<void()> fn);
  Transition tween(int ms, std::function<void(float)> step, std::function<void()> done = {}) override;
  Transition tween_paced(int ms, int pace_ms, std::function<void(float)> step,
                         std::function<void()> done = {}) override;

  SceneManager& scenes() { return *scenes_; }
  Group& top_layer() { return *top_; }
  // Above everything: while it shows anything, nothing under it gets touches.
  Group& blocking_layer() { return *blocking_; }

  InputRouter& input() { return input_; }
  // Content-coordinate touches (the driver, tests; the window loop feeds mouse events).
  void press(Vec2 p);
  void move(Vec2 p);
  void release(Vec2 p);
  void wheel(Vec2 p, float dx, float dy);

  // Back key (Escape, Android back): one handler, set by the app.
  void on_back(std::function<void()> handler) { back_handler_ = std::move(handler); }
  void back();
  // Shake (accelerometer, F5 in a window, `shake` headless).
  Subscription on_shake(std::function<void()> listener) { return shake_.connect(std::move(listener)); }
  void shake();

  Device& device() { return device_; }
  Random& random() { return random_; }
  Files& files() { return files_; }
  FontRegistry& fonts() { return fonts_; }
  ImageCache& images() { return images_; }

  void add_io_source(IoSource& source);
  void remove_io_source(IoSource& source);
  bool io_busy() const;

  const Metrics& metrics() const { return metrics_; }
  void set_background(Color c);
  Color background() const { return background_; }

  // Decodes one resource image not yet decoded, ahead of its first use; false when every
  // one is. The window loop does this by itself after the first frame, one image per turn
  // while nothing else happens (the launch screen's seconds), so entering a screen does not
  // decode its pictures; headless, only when asked.
  bool preload_image();
  // The pictures the next screens draw first: decoded ahead before the others, which come in
  // name order while the budget has room (what the app gives is all it knows of its screens).
  void preload_first(std::vector<std::string> names);

  // The registered fonts' files changed (in the browser, the full fonts arrived over the
  // first-load ones): every face is opened again, and every text on screen measured and drawn
  // again with it, as after a change of scale.
  void reload_fonts();

  void invalidate() override { dirty_ = true; }
  // Only `node`'s area changed: unless something else asks for a whole frame, the next
  // one repaints just that (nothing when a layer above hides it).
  void invalidate_area(const Node& node) override;
  bool dirty() const { return dirty_; }
  // The area the next frame repaints when it is not a whole one (content coordinates).
  std::optional<RectF> damage() const { return damage_; }
  // Draws a frame now (window: presents it): the whole screen, or only the damaged area
  // when nothing asked for more.
  void render();
  // Window: draws and presents the first frame now, before the loop's first turn, so that
  // start-up work it does not need comes after it; nothing is handled on the way (no event,
  // timer or transfer). Headless, or once a frame is drawn: nothing (the driver asks for
  // frames).
  void show_first_frame();
  uint64_t frames() const { return frames_; }
  uint64_t partial_frames() const { return partial_frames_; }
  // Partial frames of a lone fading picture made from what was kept of it, without painting.
  uint64_t repainted_fades() const { return repainted_fades_; }
  // Whole frames that copied what lies under a dialog's backdrop instead of painting it.
  uint64_t backdrop_copies() const { return backdrop_copies_; }
  // The painter of the window or offscreen surface (null when none could be made).
  const SdlPainter* painter() const { return painter_.get(); }
  // The screen as the user sees it, as a PNG. False (logged) when it cannot be written.
  bool screenshot(const std::filesystem::path& png);
  // The screen's pixels (XRGB8888); the engine keeps ownership.
  SDL_Surface* render_to_surface();

  // Runs fn as one handled event: removals inside it are deferred to its end, and the
  // next turn renders.
  void dispatch(const std::function<void()>& fn);

  Vec2 image_size(std::string_view name) override;
  Vec2 measure_text(std::string_view text, const TextStyle& style) override;
  std::string elide_text(std::string_view text, const TextStyle& style, float max_width) override;

 private:
  void open_window();
  void open_offscreen();
  void relayout();
  void remeasure_texts();
  void sync_clock();
  void handle_event(const SDL_Event& e);
  void paint_frame(const std::optional<RectF>& area);
  // Paints `area` (the whole frame when none) on the canvas or the window, reads the whole
  // frame into `read_back` when given (before presenting: after it the back buffer is
  // undefined), and puts it on screen.
  void draw_frame(const std::optional<RectF>& area, SDL_Surface* read_back);
  void present_pixels(const SDL_Rect& r);  // a partial frame's rectangle of the window's surface
  void clear_damage();  // the frame is drawn: nothing is damaged
  // A partial frame whose only change is one picture's opacity (a pulse step), on the software
  // renderer: repainted from what `fade_` keeps where painting was checked to give the same,
  // else painted (and checked). False when the frame is left to draw_frame.
  bool repaint_fade(const RectF& area);
  void keep_fade(Node& node, const RectF& area, const SDL_Rect& r, uint8_t alpha,
                 SDL_Surface* target);
  void check_fade(uint8_t alpha, SDL_Surface* target);
  // The surface the software renderer draws on: the offscreen one, or the window's own.
  SDL_Surface* drawn_surface();
  // A texture's pixels as ARGB8888, copied 1:1; empty when it cannot be read.
  std::vector<uint32_t> texture_pixels(SDL_Texture* texture, int w, int h);
  // The index (in paint order: scene, overlay, top, blocking) of the highest layer that
  // hides everything under it; 0 when none does.
  // The scene's, the overlay's, the top and the blocking layer's roots, bottom to top (null
  // where there is none).
  using LayerRoots = std::array<const Group*, 4>;
  LayerRoots layer_roots() const;
  size_t lowest_seen_layer() const;
  // Paints the layers from the lowest seen one up; a whole frame takes what lies under a
  // see-through backdrop from `under_` while that is unchanged.
  void paint_all(bool whole);
  // Paints layers [from, to) with `painter`.
  void paint_layers(Painter& painter, const LayerRoots& layers, size_t from, size_t to) const;
  // Under a layer that begins with a full-screen backdrop (a dialog's dim), draws the layers
  // [from, that layer) and returns that layer's index: copied from `under_` when they paint
  // what it holds, painted into it once they have painted the same twice running (a screen
  // changing at every frame is not copied twice), else painted as they are. `from` when no
  // layer has a backdrop (and `under_` goes).
  size_t paint_under_backdrop(const LayerRoots& layers, size_t from);
  void drop_under();
  void make_canvas();
  std::vector<InputLayer> input_layers();
  int next_wait_ms() const;
  void detect_shake(float ax, float ay, float az);

  EngineOptions options_;
  std::unique_ptr<Clock> clock_;
  Scheduler scheduler_;
  Device device_;
  Random random_;
  Files files_;
  FontRegistry fonts_;
  ImageCache images_;
  Metrics metrics_;
  Color background_ = colors::white;
  std::unique_ptr<Group> top_, blocking_;
  std::unique_ptr<SceneManager> scenes_;
  InputRouter input_;
  std::function<void()> back_handler_;
  Signal shake_;
  std::vector<IoSource*> io_;
  bool quit_ = false;
  bool dirty_ = true;
  std::optional<RectF> damage_;
  NodeRef damage_node_;  // the one node whose opacity made the damage, while it is one
  bool damage_mixed_ = false;
  FadeStore fade_;
  uint64_t repainted_fades_ = 0;
  uint64_t frames_ = 0;
  uint64_t partial_frames_ = 0;
  uint64_t backdrop_copies_ = 0;
  std::optional<std::vector<std::string>> preload_;  // images still to decode, last first
  std::vector<std::string> preload_first_;
  uint64_t last_shake_ms_ = 0;
  bool mouse_down_ = false;
  bool pumped_ = false;  // the last turn ended in SDL's wait, which read the display's events

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // A window renderer whose back buffer is undefined after presenting draws into this
  // texture, so a frame may repaint part of the last one.
  SDL_Texture* canvas_ = nullptr;
  // The layers under a dialog's backdrop as last painted, and the signature (PaintSignature)
  // of what they painted; the signature of the last whole frame's layers under it.
  SDL_Texture* under_ = nullptr;
  uint64_t under_signature_ = 0, last_under_signature_ = 0;
  // SDL's software renderer on the window's own surface: a partial frame presents only its
  // rectangle of that surface.
  bool present_area_ = false;
  void* sensor_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  DisplayServices* previous_services_ = nullptr;
  Engine* previous_engine_ = nullptr;
};

}  // namespace lumora::platform
