#include "platform/loop/engine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "log/log.h"
#include "platform/loop/deferred.h"
#include "platform/display/text.h"
#include "platform/loop/window_fit.h"
#include "platform/widgets/backdrop/backdrop.h"
#include "platform/render/paint_signature.h"
#include "platform/render/paint_split.h"
#include "platform/render/png_file.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/text_layout.h"

namespace lumora::platform {
namespace {

Engine* g_current = nullptr;

std::unique_ptr<Clock> make_clock(bool headless) {
  if (headless) return std::make_unique<VirtualClock>();
  return std::make_unique<RealClock>();
}

uint64_t steady_ms() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// An OpenGL renderer whose driver rasterises on the CPU (Mesa's llvmpipe and kin).
bool rasterises_on_cpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  const std::string_view n(reinterpret_cast<const char*>(name));
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos ||
         n.find("swrast") != n.npos || n.find("Software Rasterizer") != n.npos;
}

// False only where a GPU plainly cannot be: a Linux system without /dev/dri.
bool gpu_present() {
#ifdef __linux__
  std::error_code ec;
  return std::filesystem::exists("/dev/dri", ec);
#else
  return true;
#endif
}

// The app takes no text input, yet SDL's X11 keyboard set-up opens the X input method,
// whose local form parses the locale's whole Compose table (thousands of lines, no cache)
// before the window exists. An empty table instead, unless the user chose one.
void skip_compose_table() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

constexpr int kFrameMs = 16;     // while something animates
constexpr int kIoSliceMs = 10;   // longest wait on the network while SDL events may queue

}  // namespace

Engine* Engine::current() { return g_current; }

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      clock_(make_clock(options_.headless)),
      scheduler_(0),
      device_(options_.device_model, options_.screen_w, options_.screen_h, options_.headless),
      random_(options_.seed ? *options_.seed : Random::clock_seed()),
      files_(options_.resources, options_.documents),
      images_(files_),
      top_(std::make_unique<Group>()),
      blocking_(std::make_unique<Group>()),
      input_([this] { return input_layers(); }) {
  top_->set_anchor(0, 0);
  blocking_->set_anchor(0, 0);
  top_->set_host(this);
  blocking_->set_host(this);
  scheduler_.set_wrapper([this](const std::function<void()>& fn, bool whole_frame) {
    if (whole_frame) {
      dispatch(fn);
    } else {
      DispatchScope scope;  // a paced step reports its own damage
      fn();
    }
  });
  device_.set_quit_handler([this] { quit(); });

  if (options_.headless) {
    // No video, no events: the driver is the only source of input.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Init(0);
  } else {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    skip_compose_table();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
      log_error(std::string("SDL_Init failed: ") + SDL_GetError());
    SDL_StopTextInput();  // SDL starts it with the video; nothing here reads text events
  }
  if (TTF_Init() != 0) log_error(std::string("TTF_Init failed: ") + TTF_GetError());

  previous_engine_ = g_current;
  g_current = this;
  previous_services_ = display_services();
  set_display_services(this);

  scenes_ = std::make_unique<SceneManager>(*this);
  if (options_.headless)
    open_offscreen();
  else
    open_window();
  relayout();
}

Engine::~Engine() {
  // Scenes and layers first: their timers, nodes and textures go while all is alive.
  scenes_.reset();
  blocking_.reset();
  top_.reset();
  painter_.reset();
  drop_under();
  if (canvas_) SDL_DestroyTexture(canvas_);
  images_.clear();
  fonts_.clear();
  if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  set_display_services(previous_services_);
  g_current = previous_engine_;
  TTF_Quit();
  SDL_Quit();
}

void Engine::open_offscreen() {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(options_.screen_w, 1),
                                            std::max(options_.screen_h, 1), 32,
                                            SDL_PIXELFORMAT_XRGB8888);
  if (!surface_) {
    log_error(std::string("offscreen surface failed: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) log_error(std::string("software renderer failed: ") + SDL_GetError());
  painter_ = std::make_unique<SdlPainter>(renderer_, images_, fonts_);
}

void Engine::open_window() {
  int w = std::max(options_.screen_w, 1), h = std::max(options_.screen_h, 1);
  fit_window(w, h);
  window_ = SDL_CreateWindow(options_.window_title.c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    log_error(std::string("window failed: ") + SDL_GetError());
    return;
  }
  hold_window_size(window_, w, h);
  // Without any GPU device node, OpenGL could only be drawn by the CPU: not even tried (its
  // driver alone would load a compiler and tens of megabytes).
  if (gpu_present()) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  } else {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (renderer_ && rasterises_on_cpu(renderer_)) {
    // OpenGL drawn by the CPU (no GPU, a virtual display) does a whole-window copy for
    // every frame; SDL's own software renderer draws only what changed, for far less.
    log_debug("window: OpenGL without a GPU; using the software renderer");
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    // Else SDL backs the window surface with that same OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    log_error(std::string("renderer failed: ") + SDL_GetError());
    return;
  }
  painter_ = std::make_unique<SdlPainter>(renderer_, images_, fonts_);
  make_canvas();
  // An accelerometer, where there is one, stands for shaking the device. Only then is
  // the sensor subsystem opened: an open sensor makes SDL poll instead of sleep.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    for (int i = 0; i < SDL_NumSensors(); ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) break;
      }
    if (!sensor_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  }
}

void Engine::make_canvas() {
  // The software renderer draws into the window's own surface, which keeps its pixels
  // from one frame to the next; other renderers get a canvas texture of the window's size.
  SDL_RendererInfo info;
  if (!window_ || !renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return;
  present_area_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if ((info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (canvas_) {
    int cw = 0, ch = 0;
    if (SDL_QueryTexture(canvas_, nullptr, nullptr, &cw, &ch) == 0 && cw == w && ch == h) return;
    SDL_DestroyTexture(canvas_);
  }
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              std::max(w, 1), std::max(h, 1));
  if (canvas_) SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
}

namespace {

// A text's size in content units comes from its font at the pixel size of the scale it was
// measured at; at another scale the glyphs round differently, so a centred caption kept from
// before would sit off its centre.
void remeasure_tree(Group& group) {
  for (const std::unique_ptr<Node>& child : group.children()) {
    if (auto* text = dynamic_cast<Text*>(child.get())) text->remeasure();
    if (auto* inner = dynamic_cast<Group*>(child.get())) remeasure_tree(*inner);
  }
}

}  // namespace

void Engine::relayout() {
  int pw = options_.screen_w, ph = options_.screen_h;
  if (window_ && renderer_) SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  const float old_scale = metrics_.scale;
  metrics_ = compute_letterbox(options_.content_w, options_.content_h, pw, ph);
  if (metrics_.scale != old_scale) remeasure_texts();
  images_.set_scale(metrics_.scale);
  if (painter_) painter_->set_metrics(metrics_);
  make_canvas();
  dirty_ = true;
}

void Engine::remeasure_texts() {
  if (!scenes_) return;
  for (Scene* scene : {scenes_->current_scene(), scenes_->overlay()})
    if (scene) remeasure_tree(scene->root());
  remeasure_tree(*top_);
  remeasure_tree(*blocking_);
}

void Engine::reload_fonts() {
  fonts_.reload();
  if (painter_) painter_->drop_texts();
  remeasure_texts();
  // What lies under a dialog's backdrop paints to the same signature with the new faces.
  drop_under();
  dirty_ = true;
}

void Engine::quit() { quit_ = true; }

void Engine::dispatch(const std::function<void()>& fn) {
  DispatchScope scope;
  fn();
  dirty_ = true;
}

void Engine::advance(int ms) {
  if (!clock_->is_virtual() || ms < 0) return;
  uint64_t target = scheduler_.now() + static_cast<uint64_t>(ms);
  if (scheduler_.run_until(target)) dirty_ = true;
  static_cast<VirtualClock&>(*clock_).set(target);
}

bool Engine::io_busy() const {
  return std::any_of(io_.begin(), io_.end(), [](IoSource* s) { return s->busy(); });
}

void Engine::add_io_source(IoSource& source) {
  if (std::find(io_.begin(), io_.end(), &source) == io_.end()) io_.push_back(&source);
}

void Engine::remove_io_source(IoSource& source) { std::erase(io_, &source); }

bool Engine::pump_io(int max_real_ms) {
  uint64_t start = steady_ms();
  for (;;) {
    auto sources = io_;
    for (IoSource* s : sources) {
      if (!s->busy()) continue;
      DispatchScope scope;
      s->perform();
    }
    if (!io_busy()) return true;
    uint64_t elapsed = steady_ms() - start;
    if (elapsed >= static_cast<uint64_t>(std::max(max_real_ms, 0))) return false;
    int remaining = static_cast<int>(static_cast<uint64_t>(max_real_ms) - elapsed);
    for (IoSource* s : io_)
      if (s->busy()) {
        s->wait(std::min(remaining, 50));
        break;
      }
  }
}

Timer Engine::after(int ms, std::function<void()> fn) { return scheduler_.after(ms, std::move(fn)); }
Timer Engine::every(int ms, std::function<void()> fn) { return scheduler_.every(ms, std::move(fn)); }
Transition Engine::tween(int ms, std::function<void(float)> step, std::function<void()> done) {
  return scheduler_.tween(ms, std::move(step), std::move(done));
}

Transition Engine::tween_paced(int ms, int pace_ms, std::function<void(float)> step,
                               std::function<void()> done) {
  return scheduler_.tween_paced(ms, pace_ms, std::move(step), std::move(done));
}

namespace {

RectF unite(const RectF& a, const RectF& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// What a node and its shown children paint, in content coordinates.
RectF painted_bounds(const Node& node) {
  RectF area = node.content_bounds();
  if (const auto* g = dynamic_cast<const Group*>(&node)) {
    for (const auto& c : g->children())
      if (c->visible && c->alpha > 0) area = unite(area, painted_bounds(*c));
    if (g->clip) area = area.intersect(node.content_bounds());
  }
  return area;
}

}  // namespace

void Engine::invalidate_area(const Node& node) {
  if (dirty_) return;  // a whole frame is coming anyway
  const Node* root = &node;
  for (const Node* p = node.parent(); p; p = p->parent()) {
    if (!p->visible || p->alpha <= 0) return;  // hidden: nothing on screen changes
    root = p;
  }
  // Under a layer that hides everything below, nothing on screen changes either.
  const LayerRoots layers = layer_roots();
  for (size_t i = 0; i < lowest_seen_layer(); ++i)
    if (layers[i] == root) return;
  const RectF area = painted_bounds(node).intersect(metrics_.screen_area());
  if (area.empty()) return;
  if (!damage_)
    damage_node_ = const_cast<Node&>(node).ref();
  else if (damage_node_.get() != &node)
    damage_mixed_ = true;
  damage_ = damage_ ? unite(*damage_, area) : area;
}

std::vector<InputLayer> Engine::input_layers() {
  std::vector<InputLayer> layers;
  bool blocking = false;
  if (blocking_->visible && blocking_->alpha > 0)
    for (const auto& c : blocking_->children()) blocking |= c->visible && c->alpha > 0;
  layers.push_back({blocking_.get(), blocking});
  layers.push_back({top_.get(), false});
  if (Scene* o = scenes_->overlay()) layers.push_back({&o->root(), scenes_->overlay_modal()});
  if (Scene* s = scenes_->current_scene()) layers.push_back({&s->root(), false});
  return layers;
}

void Engine::press(Vec2 p) {
  DispatchScope scope;
  if (input_.press(p, now_ms())) dirty_ = true;
}

void Engine::move(Vec2 p) {
  DispatchScope scope;
  if (input_.move(p, now_ms())) dirty_ = true;
}

void Engine::release(Vec2 p) {
  DispatchScope scope;
  if (input_.release(p, now_ms())) dirty_ = true;
}

void Engine::wheel(Vec2 p, float dx, float dy) {
  DispatchScope scope;
  if (input_.wheel(p, dx, dy)) dirty_ = true;
}

void Engine::back() {
  if (!back_handler_) {
    log_debug("back key: no handler");
    return;
  }
  dispatch(back_handler_);
}

void Engine::shake() {
  dispatch([this] { shake_.emit(); });
}

void Engine::detect_shake(float ax, float ay, float az) {
  float g = std::sqrt(ax * ax + ay * ay + az * az) / SDL_STANDARD_GRAVITY;
  // A jolt well away from 1 g, at most once a second.
  if (std::abs(g - 1.f) < 0.8f) return;
  uint64_t now = clock_->now_ms();
  if (last_shake_ms_ != 0 && now - last_shake_ms_ < 1000) return;
  last_shake_ms_ = now == 0 ? 1 : now;
  shake();
}

void Engine::set_background(Color c) {
  background_ = c;
  dirty_ = true;
}

void Engine::sync_clock() {
  // With a real clock the scheduler's "now" only moves here. Bringing it up to date
  // before anything is handled keeps a timer started by a touch after a long idle wait
  // from being timed from the moment the loop fell asleep.
  if (!clock_->is_virtual() && scheduler_.run_until(clock_->now_ms())) dirty_ = true;
}

void Engine::handle_event(const SDL_Event& e) {
  sync_clock();
  auto to_content = [this](int wx, int wy) {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    float px = static_cast<float>(wx) * static_cast<float>(metrics_.pixel_w) / static_cast<float>(std::max(ww, 1));
    float py = static_cast<float>(wy) * static_cast<float>(metrics_.pixel_h) / static_cast<float>(std::max(wh, 1));
    return Vec2{px / metrics_.scale - metrics_.ox, py / metrics_.scale - metrics_.oy};
  };
  switch (e.type) {
    case SDL_QUIT:
      quit();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      dirty_ = true;  // the canvas lost its pixels
      under_signature_ = 0;  // and so did what lay under a backdrop
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) relayout();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) dirty_ = true;
      // A finger that can no longer be lifted here must not leave a button held down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouse_down_) {
        mouse_down_ = false;
        dispatch([this] { input_.cancel(now_ms()); });
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        mouse_down_ = true;
        press(to_content(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouse_down_) move(to_content(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && mouse_down_) {
        mouse_down_ = false;
        release(to_content(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      wheel(to_content(mx, my), -sign * e.wheel.preciseX * 40, -sign * e.wheel.preciseY * 40);
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
        back();
      else if (e.key.keysym.scancode == SDL_SCANCODE_F5)
        shake();
      break;
    case SDL_SENSORUPDATE:
      detect_shake(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]);
      break;
    default:
      break;
  }
}

int Engine::next_wait_ms() const {
  if (scheduler_.animating()) return kFrameMs;
  auto next = scheduler_.next_event();
  if (!next) return -1;
  uint64_t now = clock_->now_ms();
  return *next <= now ? 0 : static_cast<int>(std::min<uint64_t>(*next - now, 1u << 30));
}

void Engine::turn(bool wait) {
  SDL_Event e;
  sync_clock();
  if (!options_.headless) {
    // Right after a wait, SDL has just read the display's events: what it queued is taken
    // without asking the display again (a pulse step then costs one exchange with it, not two).
    const bool pumped = pumped_;
    pumped_ = false;
    while (pumped ? SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0
                  : SDL_PollEvent(&e))
      handle_event(e);
  }
  // The first frame comes before any transfer is started (and HTTP brought up).
  if (frames_ == 0 && dirty_) render();
  auto sources = io_;
  for (IoSource* s : sources) {
    if (!s->busy()) continue;
    DispatchScope scope;
    s->perform();
  }
  sync_clock();
  if (dirty_ || damage_) render();
  fonts_.release_read_pages();  // after the frame is on screen
  if (!wait || quit_ || options_.headless) return;
  int timeout = next_wait_ms();
  // Idle: decode an image ahead of its first use, and come round again at once.
  if (timeout != 0 && !io_busy() && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) &&
      preload_image())
    return;
  if (io_busy()) {
    int slice = timeout < 0 ? kIoSliceMs : std::min(timeout, kIoSliceMs);
    for (IoSource* s : io_)
      if (s->busy()) {
        s->wait(slice);
        break;
      }
  } else {
    const bool got = SDL_WaitEventTimeout(&e, timeout) != 0;
    pumped_ = true;
    if (got) handle_event(e);
  }
}

Engine::LayerRoots Engine::layer_roots() const {
  return {scenes_->current_scene() ? &scenes_->current_scene()->root() : nullptr,
          scenes_->overlay() ? &scenes_->overlay()->root() : nullptr, top_.get(),
          blocking_.get()};
}

size_t Engine::lowest_seen_layer() const {
  const LayerRoots layers = layer_roots();
  const RectF screen = metrics_.screen_area();
  for (size_t i = std::size(layers); i-- > 1;)
    if (layers[i] && layers[i]->covers(screen)) return i;
  return 0;
}

void Engine::paint_layers(Painter& painter, const LayerRoots& layers, size_t from,
                          size_t to) const {
  for (size_t i = from; i < to; ++i) {
    const Group* root = layers[i];
    if (root && root->visible && root->alpha > 0)
      root->paint(painter, {0, 0}, std::min(root->alpha, 1.f));
  }
}

void Engine::paint_all(bool whole) {
  const LayerRoots layers = layer_roots();
  // A full-screen opaque layer (an overlay's own background) hides all under it.
  size_t from = lowest_seen_layer();
  if (whole) {
    const size_t dim = paint_under_backdrop(layers, from);
    if (dim != from) {
      // Its backdrop is in `under_` too: the rest of its layer, then the layers above it.
      PaintSplit rest(*painter_, PaintSplit::Part::after_first_fill);
      paint_layers(rest, layers, dim, dim + 1);
      from = dim + 1;
    }
  }
  paint_layers(*painter_, layers, from, std::size(layers));
}

namespace {

// Whether the first thing `layer` paints is a backdrop over all of `screen`.
bool begins_with_backdrop(const Group& layer, const RectF& screen) {
  if (!layer.visible || layer.alpha <= 0) return false;
  const Node* node = &layer;
  while (const auto* group = dynamic_cast<const Group*>(node)) {
    const auto first = std::find_if(group->children().begin(), group->children().end(),
                                    [](const auto& c) { return c->visible && c->alpha > 0; });
    if (first == group->children().end()) return false;
    node = first->get();
  }
  if (!dynamic_cast<const Backdrop*>(node)) return false;
  const RectF b = node->content_bounds();
  return b.x <= screen.x && b.y <= screen.y && b.x + b.w >= screen.x + screen.w &&
         b.y + b.h >= screen.y + screen.h;
}

}  // namespace

size_t Engine::paint_under_backdrop(const LayerRoots& layers, size_t from) {
  size_t dim = 0;
  for (size_t i = from + 1; i < std::size(layers) && !dim; ++i)
    if (layers[i] && begins_with_backdrop(*layers[i], metrics_.screen_area())) dim = i;
  if (!dim) {
    drop_under();
    last_under_signature_ = 0;  // a dialog shown again is painted as it is first
    return from;
  }
  // The layers under the backdrop's and the backdrop itself.
  const auto paint_under = [&](Painter& painter) {
    paint_layers(painter, layers, from, dim);
    PaintSplit backdrop(painter, PaintSplit::Part::up_to_first_fill);
    paint_layers(backdrop, layers, dim, dim + 1);
  };
  PaintSignature signature;
  paint_under(signature);
  const uint64_t painted = signature.value();
  const bool again = painted == last_under_signature_;
  last_under_signature_ = painted;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  int uw = 0, uh = 0;
  if (under_ && (SDL_QueryTexture(under_, nullptr, nullptr, &uw, &uh) != 0 || uw != w || uh != h))
    drop_under();
  if (!under_ || painted != under_signature_) {
    if (!again) return from;
    if (!under_) {
      under_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 std::max(w, 1), std::max(h, 1));
      if (!under_) return from;
      SDL_SetTextureBlendMode(under_, SDL_BLENDMODE_NONE);
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, under_) != 0) {
      SDL_SetRenderTarget(renderer_, target);
      drop_under();
      return from;
    }
    painter_->begin_frame(background_);
    paint_under(*painter_);
    SDL_SetRenderTarget(renderer_, target);
    painter_->begin_frame(background_);
    under_signature_ = painted;
  }
  SDL_RenderCopy(renderer_, under_, nullptr, nullptr);
  ++backdrop_copies_;
  return dim;
}

void Engine::drop_under() {
  if (under_) SDL_DestroyTexture(under_);
  under_ = nullptr;
  under_signature_ = 0;
}

void Engine::paint_frame(const std::optional<RectF>& area) {
  painter_->set_metrics(metrics_);
  painter_->begin_frame(background_, area ? &*area : nullptr);
  paint_all(!area);
  painter_->end_frame();
}

void Engine::draw_frame(const std::optional<RectF>& area, SDL_Surface* read_back) {
  if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
  paint_frame(area);
  if (read_back)
    SDL_RenderReadPixels(renderer_, nullptr, read_back->format->format, read_back->pixels,
                         read_back->pitch);
  if (canvas_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
  }
  if (window_ && area && present_area_)
    present_pixels(painter_->frame_pixels());
  else if (window_)
    SDL_RenderPresent(renderer_);
  dirty_ = false;
  clear_damage();
}

void Engine::clear_damage() {
  damage_.reset();
  damage_node_ = {};
  damage_mixed_ = false;
}

void Engine::present_pixels(const SDL_Rect& r) {
  // Only the damaged rectangle goes to the screen: a pulsing button costs what it changes,
  // not a copy of the whole window.
  SDL_RenderFlush(renderer_);
  if (r.w > 0 && r.h > 0) SDL_UpdateWindowSurfaceRects(window_, &r, 1);
}

void Engine::render() {
  if (!renderer_ || !painter_) return;
  const std::optional<RectF> area = dirty_ ? std::nullopt : damage_;
  if (!area) fade_.drop();  // whatever lies under a fading picture may have changed
  if (area && repaint_fade(*area)) {
    if (window_ && present_area_) present_pixels(painter_->area_pixels(*area));
    clear_damage();
  } else {
    draw_frame(area, nullptr);
  }
  if (area) ++partial_frames_;
  ++frames_;
}

void Engine::show_first_frame() {
  if (options_.headless || frames_ > 0) return;
  render();
  fonts_.release_read_pages();  // after the frame is on screen
}

bool Engine::preload_image() {
  if (!renderer_ || frames_ == 0 || images_.full()) return false;
  if (!preload_) {
    // The named ones first, then the rest in name order; taken from the list's end.
    std::vector<std::string> rest = images_.resource_images();
    std::erase_if(rest, [&](const std::string& n) {
      return std::find(preload_first_.begin(), preload_first_.end(), n) != preload_first_.end();
    });
    preload_ = preload_first_;
    preload_->insert(preload_->end(), rest.begin(), rest.end());
    std::reverse(preload_->begin(), preload_->end());
  }
  // One decode per turn; pictures that already have their pixels (drawn, or a copy of them
  // made) are passed over. One that does not fit the budget waits for room (a screen left
  // gives back its pictures' pixels) at the head of the list.
  while (!preload_->empty()) {
    switch (images_.decode_ahead(renderer_, preload_->back())) {
      case ImageCache::Ahead::decoded:
        preload_->pop_back();
        return true;
      case ImageCache::Ahead::no_room:
        return false;
      case ImageCache::Ahead::not_needed:
        preload_->pop_back();
        break;
    }
  }
  return false;
}

void Engine::preload_first(std::vector<std::string> names) {
  preload_first_ = std::move(names);
  preload_.reset();
}

SDL_Surface* Engine::render_to_surface() {
  if (!surface_) return nullptr;
  render();
  return surface_;
}

bool Engine::screenshot(const std::filesystem::path& png) {
  SDL_Surface* shot = nullptr;
  bool owned = false;
  // A screenshot is always a whole frame, as a full repaint draws it.
  if (surface_) {
    dirty_ = true;
    shot = render_to_surface();
  } else if (renderer_ && painter_) {
    shot = SDL_CreateRGBSurfaceWithFormat(0, metrics_.pixel_w, metrics_.pixel_h, 32,
                                          SDL_PIXELFORMAT_XRGB8888);
    owned = shot != nullptr;
    draw_frame(std::nullopt, shot);
  }
  if (!shot) {
    log_error("screenshot: nothing to draw on");
    return false;
  }
  std::string error;
  const bool ok = save_png(shot, png.string(), error);
  if (!ok) log_error("screenshot: cannot write " + png.string() + ": " + error);
  if (owned) SDL_FreeSurface(shot);
  fonts_.release_read_pages();
  return ok;
}

Vec2 Engine::image_size(std::string_view name) { return images_.logical_size(name); }

Vec2 Engine::measure_text(std::string_view text, const TextStyle& style) {
  return platform::measure_text(fonts_, text, style, metrics_.scale);
}

std::string Engine::elide_text(std::string_view text, const TextStyle& style, float max_width) {
  return platform::elide_to_width(fonts_, text, style, metrics_.scale, max_width);
}

}  // namespace lumora::platform
