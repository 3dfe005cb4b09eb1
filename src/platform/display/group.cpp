/*
 * Keeps an ordered list of owned children and passes painting, searching and coverage tests down
 * the tree. adopt() and release() keep a child's parent_ in step with the list and ask for a new
 * frame; most other changes are built on them. List order is paint order, so the last child is on
 * top.
 */
#include "platform/display/group.h"

#include <algorithm>

#include "platform/loop/deferred.h"

namespace lumora::platform {

Group::~Group() {
  // Children go first, last added first, while the group is still whole.
  while (!children_.empty()) children_.pop_back();
}

Node& Group::adopt(std::unique_ptr<Node> child) {
  if (child->parent_) child = child->parent_->release(*child);
  child->parent_ = this;
  children_.push_back(std::move(child));
  invalidate();
  return *children_.back();
}

std::unique_ptr<Node> Group::release(Node& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  invalidate();
  return out;
}

void Group::remove(Node& child) { defer_destroy(release(child)); }

void Group::clear() {
  // Emptied first, so code that runs while the old children are destroyed already sees a group
  // without them.
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) {
    c->parent_ = nullptr;
    defer_destroy(std::move(c));
  }
  invalidate();
}

void Group::to_front(Node& child) {
  // A node that is not a child here comes back null and nothing moves.
  if (auto c = release(child)) adopt(std::move(c));
}

void Group::to_back(Node& child) {
  if (auto c = release(child)) {
    c->parent_ = this;
    // Inserted directly because adopt() would append; release() has already asked for the new
    // frame.
    children_.insert(children_.begin(), std::move(c));
  }
}

Node* Group::find(std::string_view child_name) const {
  for (const auto& c : children_) {
    if (c->name == child_name) return c.get();
    // A child's whole subtree is searched before its next sibling.
    if (auto* g = dynamic_cast<const Group*>(c.get()))
      if (Node* n = g->find(child_name)) return n;
  }
  return nullptr;
}

Vec2 Group::child_origin() const {
  RectF b = bounds();
  return {b.x + offset.x, b.y + offset.y};
}

Vec2 Group::content_child_origin() const {
  Vec2 o = child_origin();
  if (parent()) {
    // A group at (10, 20) with offset (0, -5), in a parent whose children start at (100, 50),
    // gives (110, 65).
    Vec2 p = parent()->content_child_origin();
    o.x += p.x;
    o.y += p.y;
  }
  return o;
}

void Group::paint(Painter& painter, Vec2 origin, float a) const {
  RectF b = bounds();
  Vec2 inner{origin.x + b.x + offset.x, origin.y + b.y + offset.y};
  // The clip leaves out offset, so the window stays put while the children scroll.
  if (clip) painter.push_clip({origin.x + b.x, origin.y + b.y, b.w, b.h});
  for (const auto& c : children_) {
    if (!c->visible || c->alpha <= 0.f) continue;
    // Opacities multiply down the tree: 0.5 inside 0.5 paints at 0.25.
    c->paint(painter, inner, a * std::min(c->alpha, 1.f));
  }
  if (clip) painter.pop_clip();
}

bool Group::covers(const RectF& area) const {
  if (!visible || alpha < 1.f) return false;
  // Clipped children cannot cover anything beyond the group's bounds.
  if (clip) {
    const RectF b = bounds();
    if (b.x > area.x || b.y > area.y || b.x + b.w < area.x + area.w || b.y + b.h < area.y + area.h)
      return false;
  }
  const Vec2 o = child_origin();
  // The area moves into the children's coordinates. One child must cover it alone; two that do so
  // only together give false.
  const RectF inner{area.x - o.x, area.y - o.y, area.w, area.h};
  return std::any_of(children_.begin(), children_.end(),
                     [&](const auto& c) { return c->covers(inner); });
}

}  // namespace lumora::platform
