/*
 * Collects the nodes under a point, offers a press to them in turn and sends the rest of that
 * touch to the node that took it. Handlers may remove nodes, so candidates and the captor are held
 * as NodeRefs and looked up again before each call. Only press() starts a touch; without one,
 * move(), release() and cancel() do nothing.
 */
#include "platform/input/input_router.h"

namespace lumora::platform {
namespace {

void collect(Group& g, Vec2 p, Vec2 origin, std::vector<Node*>& out) {
  RectF b = g.bounds();
  b.x += origin.x;
  b.y += origin.y;
  // Children of a group that does not clip are tested even when the point is outside the group, as
  // they may stick out of it.
  if (!g.clip || b.contains(p)) {
    // The offset moves the children, not the group's own box: with b.x 10 and offset.x -30, a
    // child at x 50 is tested at 30.
    Vec2 inner{b.x + g.offset.x, b.y + g.offset.y};
    const auto& kids = g.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      Node& c = **it;
      if (!c.visible || c.alpha <= 0.f) continue;
      if (auto* cg = dynamic_cast<Group*>(&c)) {
        collect(*cg, p, inner, out);
      } else if (c.touchable) {
        RectF cb = c.bounds();
        if (RectF{cb.x + inner.x, cb.y + inner.y, cb.w, cb.h}.contains(p)) out.push_back(&c);
      }
    }
  }
  // A group is hit after its children: a button in a scroll view gets the press first.
  if (g.touchable && b.contains(p)) out.push_back(&g);
}

}  // namespace

std::vector<Node*> InputRouter::hits(Group& root, Vec2 pos) {
  std::vector<Node*> out;
  if (!root.visible || root.alpha <= 0.f) return out;
  collect(root, pos, {0, 0}, out);
  return out;
}

TouchEvent InputRouter::make(TouchEvent::Phase phase, Vec2 pos, uint64_t time_ms) const {
  TouchEvent e;
  e.phase = phase;
  e.pos = pos;
  e.start = start_;
  e.time_ms = time_ms;
  return e;
}

bool InputRouter::press(Vec2 pos, uint64_t time_ms) {
  if (down_) cancel(time_ms);  // a second press without release: end the first
  down_ = true;
  start_ = pos;
  captor_ = {};
  TouchEvent e = make(TouchEvent::Phase::press, pos, time_ms);
  for (const InputLayer& layer : layers_()) {
    if (!layer.root) continue;
    std::vector<NodeRef> candidates;
    for (Node* n : hits(*layer.root, pos)) candidates.push_back(n->ref());
    for (NodeRef& ref : candidates) {
      Node* n = ref.get();
      if (!n || !n->effectively_visible()) continue;  // an earlier handler changed things
      if (n->on_touch(e)) {
        // The handler may have called capture() or ended the touch itself, so its node becomes
        // captor only if it still exists, the touch is still down and no captor was set.
        if (NodeRef again = ref; again && down_ && !captor_) captor_ = again;
        return true;
      }
    }
    if (layer.blocks_below) return false;
  }
  return false;
}

bool InputRouter::move(Vec2 pos, uint64_t time_ms) {
  if (!down_) return false;
  Node* n = captor_.get();
  if (!n) return false;
  n->on_touch(make(TouchEvent::Phase::move, pos, time_ms));
  return true;
}

bool InputRouter::release(Vec2 pos, uint64_t time_ms) {
  if (!down_) return false;
  // The touch is ended before the handler runs, so a cancel() from inside it does nothing and a
  // new press() keeps its own state.
  down_ = false;
  NodeRef captor = std::move(captor_);
  captor_ = {};
  Node* n = captor.get();
  if (!n) return false;
  n->on_touch(make(TouchEvent::Phase::release, pos, time_ms));
  return true;
}

void InputRouter::cancel(uint64_t time_ms) {
  if (!down_) return;
  down_ = false;
  NodeRef captor = std::move(captor_);
  captor_ = {};
  if (Node* n = captor.get()) n->on_touch(make(TouchEvent::Phase::cancel, start_, time_ms));
}

void InputRouter::capture(Node& node) {
  if (captor_.get() == &node) return;
  // The new captor is in place before the old one hears its cancel, so captor() already names the
  // new node during that call.
  NodeRef old = std::move(captor_);
  captor_ = node.ref();
  if (Node* n = old.get()) n->on_touch(make(TouchEvent::Phase::cancel, start_, 0));
}

bool InputRouter::wheel(Vec2 pos, float dx, float dy) {
  WheelEvent e{pos, dx, dy};
  for (const InputLayer& layer : layers_()) {
    if (!layer.root) continue;
    std::vector<NodeRef> candidates;
    for (Node* n : hits(*layer.root, pos)) candidates.push_back(n->ref());
    for (NodeRef& ref : candidates)
      if (Node* n = ref.get(); n && n->on_wheel(e)) return true;
    if (layer.blocks_below) return false;
  }
  return false;
}

}  // namespace lumora::platform
