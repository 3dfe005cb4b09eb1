#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/display/node.h"

namespace lumora::platform {

// A node that owns children and paints them in the order they were added. Children
// are placed relative to the group's top-left corner (for a group of size 0, its
// position) shifted by `offset`.
class Group : public Node {
 public:
  Group() = default;
  ~Group() override;

  template <class T, class... Args>
  T& add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    adopt(std::move(child));
    return ref;
  }
  Node& adopt(std::unique_ptr<Node> child);
  // Takes the child out without destroying it.
  std::unique_ptr<Node> release(Node& child);
  // Takes the child out at once and destroys it; inside an event handler the
  // destruction waits until the handler returns, so a node may remove itself.
  void remove(Node& child);
  void clear();
  void to_front(Node& child);
  void to_back(Node& child);

  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node* find(std::string_view child_name) const;  // depth-first, first match

  // The engine a root group belongs to (a scene's root, the top and blocking layers): what
  // the nodes under it reach through Node::engine().
  void set_host(Engine* engine) { host_ = engine; }
  Engine* host() const { return host_; }

  bool clip = false;  // clip children to own bounds (scroll views, table views)
  Vec2 offset;        // children drawn shifted by offset (scrolling)

  // Where children's (0,0) lies, in the parent's coordinates / in content coordinates.
  Vec2 child_origin() const;
  Vec2 content_child_origin() const;

  std::string_view kind() const override { return "group"; }
  void paint(Painter& painter, Vec2 origin, float alpha) const override;
  // A group covers what one of its children covers, when it is itself fully opaque.
  bool covers(const RectF& area) const override;

 private:
  std::vector<std::unique_ptr<Node>> children_;
  Engine* host_ = nullptr;
};

}  // namespace lumora::platform
