#include "platform/widgets/scroll_view/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/engine.h"

namespace lumora::platform {
namespace {

constexpr int kFrameMs = 16;
constexpr double kDecayPerMs = 0.998;     // a flick slows like a phone's page
constexpr double kStopSpeed = 0.01;       // units per ms: slower than this is rest
constexpr double kMaxEdgeSpeed = 2.0;     // how fast the page may run past an end
constexpr double kSpring = 0.022;         // 1/ms; the pull back from past an end
constexpr uint64_t kVelocityWindowMs = 100;

// How far the page follows a finger that drags `excess` past an end: less and less,
// never more than `dim`.
double rubber_band(double excess, double dim) {
  if (dim <= 0) return 0;
  return (1.0 - 1.0 / (excess * 0.55 / dim + 1.0)) * dim;
}

ScrollView* enclosing(const Node& n) {
  for (Group* p = n.parent(); p; p = p->parent())
    if (auto* sv = dynamic_cast<ScrollView*>(p)) return sv;
  return nullptr;
}

}  // namespace

ScrollView::ScrollView(float w, float h, float fixed_height) : fixed_height_(std::max(0.f, fixed_height)) {
  set_anchor(0, 0);
  touchable = true;
  viewport_ = &add<Group>();
  viewport_->set_anchor(0, 0);
  viewport_->clip = true;
  fixed_ = &add<Group>();
  fixed_->set_anchor(0, 0);
  fixed_->clip = true;
  resize(w, h);
}

ScrollView::~ScrollView() = default;

void ScrollView::resize(float w, float h) {
  set_size(w, h);
  layout();
}

void ScrollView::layout() {
  float fh = std::min(fixed_height_, height);
  fixed_->set_position(0, 0);
  fixed_->set_size(width, fh);
  fixed_->visible = fh > 0;
  viewport_->set_position(0, fh);
  viewport_->set_size(width, height - fh);
  set_scroll(std::clamp(scroll_, 0.0, max_scroll()));
}

void ScrollView::set_bottom_inset(float inset) {
  bottom_inset_ = std::max(0.f, inset);
  layout();
}

void ScrollView::set_content_height(float h) {
  content_height_ = h;
  layout();
}

double ScrollView::extent() const {
  double h = content_height_;
  if (h < 0) {
    h = 0;
    for (const auto& c : viewport_->children()) {
      RectF b = c->bounds();
      h = std::max(h, static_cast<double>(b.y + b.h));
    }
  }
  return h + bottom_inset_;
}

double ScrollView::max_scroll() const { return std::max(0.0, extent() - viewport_->height); }

void ScrollView::scrolled() { viewport_->offset.y = static_cast<float>(-scroll_); }

void ScrollView::set_scroll(double to) {
  bool changed = to != scroll_;
  scroll_ = to;
  scrolled();
  invalidate();
  if (changed && on_scroll) on_scroll();
}

void ScrollView::scroll_to(double target) {
  stop_glide();
  set_scroll(std::clamp(target, 0.0, max_scroll()));
}

void ScrollView::stop_glide() {
  glide_.cancel();
  velocity_ = 0;
}

bool ScrollView::inside_moving(const Node& n) {
  for (ScrollView* sv = enclosing(n); sv; sv = enclosing(*sv))
    if (sv->moving()) return true;
  return false;
}

bool ScrollView::offer_drag(Node& from, const TouchEvent& e) {
  if (std::abs(e.pos.y - e.start.y) <= kDragSlop) return false;
  ScrollView* sv = enclosing(from);
  if (!sv) return false;
  Engine* engine = sv->engine();
  if (!engine) return false;
  sv->stop_glide();
  sv->tracking_ = true;
  sv->samples_.clear();
  sv->begin_drag(e);
  engine->input().capture(*sv);  // the touchable gets its cancel
  return true;
}

void ScrollView::begin_drag(const TouchEvent& e) {
  dragging_ = true;
  drag_y_ = e.pos.y;
  // Continue from where the page is, also when it is past an end.
  drag_scroll_ = scroll_;
  samples_.push_back({e.time_ms, e.pos.y});
}

bool ScrollView::on_touch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchEvent::Phase::press:
      // A touch catches a gliding page where it is; springing back from an end goes on
      // only once the finger leaves.
      stop_glide();
      tracking_ = true;
      dragging_ = false;
      samples_.clear();
      samples_.push_back({e.time_ms, e.pos.y});
      return true;
    case TouchEvent::Phase::move: {
      if (!tracking_) return false;
      if (!dragging_) {
        if (std::abs(e.pos.y - e.start.y) <= kDragSlop) return true;
        begin_drag(e);
      }
      double raw = drag_scroll_ - (e.pos.y - drag_y_);
      double top = 0, bottom = max_scroll(), dim = viewport_->height;
      if (raw < top) raw = top - rubber_band(top - raw, dim);
      if (raw > bottom) raw = bottom + rubber_band(raw - bottom, dim);
      set_scroll(raw);
      samples_.push_back({e.time_ms, e.pos.y});
      while (samples_.size() > 2 && e.time_ms - samples_.front().t > kVelocityWindowMs)
        samples_.pop_front();
      return true;
    }
    case TouchEvent::Phase::release:
      if (!tracking_) return false;
      tracking_ = false;
      if (dragging_) {
        samples_.push_back({e.time_ms, e.pos.y});
        dragging_ = false;
        start_glide(velocity());
      } else if (scroll_ < 0 || scroll_ > max_scroll()) {
        start_glide(0);
      }
      return true;
    case TouchEvent::Phase::cancel:
      tracking_ = false;
      dragging_ = false;
      start_glide(0);
      return true;
  }
  return false;
}

double ScrollView::velocity() const {
  if (samples_.size() < 2) return 0;
  const Sample& last = samples_.back();
  // The oldest sample still inside the window.
  const Sample* first = &samples_.front();
  for (const Sample& s : samples_)
    if (last.t - s.t <= kVelocityWindowMs) {
      first = &s;
      break;
    }
  if (last.t <= first->t) return 0;
  return -(last.y - first->y) / static_cast<double>(last.t - first->t);
}

void ScrollView::start_glide(double v) {
  velocity_ = v;
  bool outside = scroll_ < 0 || scroll_ > max_scroll();
  if (std::abs(velocity_) < kStopSpeed && !outside) {
    stop_glide();
    return;
  }
  Engine* engine = this->engine();
  if (!engine) {  // no clock to glide by: rest at the nearest end
    scroll_to(scroll_);
    return;
  }
  last_step_ms_ = engine->now_ms();
  // The timer is the engine's and goes with this view, so the engine outlives every step.
  glide_ = engine->every(kFrameMs, [this, engine] {
    const uint64_t now = engine->now_ms();
    double dt = static_cast<double>(std::min<uint64_t>(now - last_step_ms_, 100));
    last_step_ms_ = now;
    glide_step(dt);
  });
}

void ScrollView::glide_step(double dt) {
  double pos = scroll_, v = velocity_;
  const double top = 0, bottom = max_scroll();
  // Small steps keep the spring steady whatever the frame time.
  for (double left = dt; left > 0; left -= 4) {
    double h = std::min(4.0, left);
    if (pos < top || pos > bottom) {
      double bound = pos < top ? top : bottom;
      double excess = pos - bound;
      v = std::clamp(v, -kMaxEdgeSpeed, kMaxEdgeSpeed);
      // Critically damped: back to the end without swinging past it.
      v += (-kSpring * kSpring * excess - 2 * kSpring * v) * h;
      pos += v * h;
      if ((pos - bound) * excess <= 0 || (std::abs(pos - bound) < 0.25 && std::abs(v) < 0.05)) {
        pos = bound;
        v = 0;
        break;
      }
    } else {
      pos += v * h;
      v *= std::pow(kDecayPerMs, h);
      if (std::abs(v) < kStopSpeed && pos >= top && pos <= bottom) {
        v = 0;
        break;
      }
    }
  }
  velocity_ = v;
  set_scroll(pos);
  if (v == 0 && pos >= top && pos <= bottom) glide_.cancel();
}

bool ScrollView::on_wheel(const WheelEvent& e) {
  if (e.dy == 0) return false;
  scroll_to(scroll_ + e.dy);
  return true;
}

}  // namespace lumora::platform
