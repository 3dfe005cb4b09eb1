/*
 * Works out a node's box, opacity and engine from its chain of parents, and runs its fades. These
 * answers are computed on request rather than stored, so a change to a plain field counts at once.
 * One transition holds the running fade, and a pulse keeps going by chaining fades through their
 * completion calls.
 */
#include "platform/display/node.h"

#include <algorithm>

#include "platform/display/display_services.h"
#include "platform/display/group.h"

namespace lumora::platform {

bool TouchEvent::inside(const Node& node) const { return node.content_bounds().contains(pos); }

Node::~Node() {
  // The NodeRefs share this slot, so clearing it turns them all null together.
  if (self_) *self_ = nullptr;
}

Engine* Node::engine() const {
  // Starting from this node lets a root group, which has no parent, still find its host.
  const Group* root = dynamic_cast<const Group*>(this);
  for (Group* up = parent_; up != nullptr; up = up->parent()) root = up;
  return root != nullptr ? root->host() : nullptr;
}

// With x 100, width 40 and anchor 0.5 the left edge is 80.
RectF Node::bounds() const { return {x - anchor_x * width, y - anchor_y * height, width, height}; }

RectF Node::content_bounds() const {
  RectF b = bounds();
  if (parent_) {
    Vec2 o = parent_->content_child_origin();
    b.x += o.x;
    b.y += o.y;
  }
  return b;
}

float Node::effective_alpha() const {
  // Capped before multiplying: alpha 1.5 under a parent at 0.5 gives 0.5, not 0.75.
  const float own = std::min(alpha, 1.f);
  return std::clamp(parent_ ? parent_->effective_alpha() * own : own, 0.f, 1.f);
}

bool Node::effectively_visible() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible || n->alpha <= 0.f) return false;
  return true;
}

void Node::fade_to(float target, int duration_ms, std::function<void()> done) {
  fade(target, duration_ms, 0, std::move(done));
}

void Node::fade(float target, int duration_ms, int pace_ms, std::function<void()> done) {
  // Comes before the instant path too, or the old tween would go on overwriting alpha.
  fade_.cancel();
  DisplayServices* services = display_services();
  if (duration_ms <= 0 || !services) {
    alpha = target;
    invalidate();
    // Here done runs before fade() returns, not from a later step.
    if (done) done();
    return;
  }
  float from = alpha;
  if (pace_ms > 0) {
    fade_ = services->tween_paced(
        duration_ms, pace_ms,
        [this, from, target](float t) {
          alpha = from + (target - from) * t;
          if (DisplayServices* s = display_services()) s->invalidate_area(*this);
        },
        std::move(done));
    return;
  }
  fade_ = services->tween(
      duration_ms, [this, from, target](float t) { alpha = from + (target - from) * t; },
      std::move(done));
}

void Node::pulse(float low, float high, int half_period_ms) {
  // Each half starts the next from its completion, at the exact time it ended.
  fade(low, half_period_ms, kPulseStepMs, [this, low, high, half_period_ms] {
    fade(high, half_period_ms, kPulseStepMs, [this, low, high, half_period_ms] {
      pulse(low, high, half_period_ms);
    });
  });
}

void Node::stop_fade() { fade_.cancel(); }

void Node::invalidate() {
  if (DisplayServices* services = display_services()) services->invalidate();
}

void Node::paint(Painter&, Vec2, float) const {}

NodeRef Node::ref() {
  if (!self_) self_ = std::make_shared<Node*>(this);
  return NodeRef(self_);
}

}  // namespace lumora::platform
