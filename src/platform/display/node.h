#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock/timer.h"
#include "platform/display/geometry.h"
#include "platform/display/painter.h"
#include "platform/input/touch_event.h"

namespace lumora::platform {

class Engine;
class Group;
class Node;

// A reference that turns null when its node is destroyed (input capture, widgets that
// point at each other across a scene change).
class NodeRef {
 public:
  NodeRef() = default;
  Node* get() const { return slot_ ? *slot_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  Node* operator->() const { return get(); }

 private:
  friend class Node;
  explicit NodeRef(std::shared_ptr<Node*> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<Node*> slot_;
};

// Every display object. Position is that of the anchor point in the parent's
// coordinates (content units); anchor (0,0) puts the top-left corner at (x,y), the
// default (0.5,0.5) the centre. Fields are plain: set them and the next frame shows
// them (any handled event redraws; call invalidate() when changing things outside of
// an event, e.g. from a network completion).
class Node {
 public:
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  float x = 0, y = 0;
  float width = 0, height = 0;
  float anchor_x = 0.5f, anchor_y = 0.5f;
  bool visible = true;
  float alpha = 1.f;
  std::string name;  // optional, for the driver (tap-name) and the dump
  // Only touchable nodes are hit. A node that returns true from on_touch(press)
  // captures the touch: it alone gets the moves and the release (or cancel).
  bool touchable = false;

  void set_position(float px, float py) { x = px, y = py; }
  void set_size(float w, float h) { width = w, height = h; }
  void set_anchor(float ax, float ay) { anchor_x = ax, anchor_y = ay; }

  Group* parent() const { return parent_; }
  // The engine whose layer or scene this node's tree hangs from; null for a tree of none.
  Engine* engine() const;
  RectF bounds() const;          // in the parent's coordinates
  RectF content_bounds() const;  // in content coordinates, through every parent
  // The product up the tree, each opacity up to 1, multiplied from the root down as the paint
  // walk does (so the very float a paint gives this node).
  float effective_alpha() const;
  bool effectively_visible() const;   // shown and alpha > 0 up the whole tree

  virtual std::string_view kind() const = 0;  // "group", "image", "text", "rect", "roundrect"...
  virtual std::string_view text() const { return {}; }
  virtual std::string_view image() const { return {}; }

  virtual bool on_touch(const TouchEvent&) { return false; }
  virtual bool on_wheel(const WheelEvent&) { return false; }

  // Opacity transition owned by this node: a new fade replaces the running one, and
  // the node's death cancels it (done is not called then). ms <= 0 jumps at once.
  void fade_to(float target, int duration_ms, std::function<void()> done = {});
  // Endless pulse: to `low` over half_period_ms, back to `high`, and so on. Paced to
  // kPulseStepMs (20 steps a second), repainting only this node's area: a slow blink
  // needs no 60 Hz.
  void pulse(float low, float high, int half_period_ms);
  static constexpr int kPulseStepMs = 50;
  void stop_fade();
  bool fading() const { return fade_.active(); }

  void invalidate();

  // Whether this node alone paints every pixel of `area` (in its parent's coordinates)
  // opaquely, so nothing under it shows there. False unless a kind knows better.
  virtual bool covers(const RectF& /*area*/) const { return false; }

  // Draws this node (not its children: Group does those). `origin` is the content
  // position of the parent's coordinate origin; `alpha` is the effective opacity.
  virtual void paint(Painter& painter, Vec2 origin, float alpha) const;

  NodeRef ref();

 private:
  friend class Group;
  void fade(float target, int duration_ms, int pace_ms, std::function<void()> done);
  Group* parent_ = nullptr;
  Transition fade_;
  std::shared_ptr<Node*> self_;
};

}  // namespace lumora::platform
