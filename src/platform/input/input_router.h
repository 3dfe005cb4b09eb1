#pragma once

#include <string_view>
#include <vector>

#include "platform/display/group.h"
#include "platform/input/touch_event.h"

namespace lumora::platform {

// One layer of the display for hit testing, listed top-most first.
struct InputLayer {
  Group* root = nullptr;
  bool blocks_below = false;  // a modal overlay, or a blocking layer that shows something
};

// Routes the finger: a press goes to the top-most touchable, effectively visible node
// under it that takes it (on_touch returns true), which then captures the moves and the
// release. Layers are tried top-most first; a blocking layer stops the search.
class InputRouter {
 public:
  using LayerSource = std::function<std::vector<InputLayer>()>;
  explicit InputRouter(LayerSource layers) : layers_(std::move(layers)) {}

  // True when some node took the event.
  bool press(Vec2 pos, uint64_t time_ms);
  bool move(Vec2 pos, uint64_t time_ms);
  bool release(Vec2 pos, uint64_t time_ms);
  void cancel(uint64_t time_ms);
  bool wheel(Vec2 pos, float dx, float dy);

  bool pressed() const { return down_; }
  Node* captor() const { return captor_.get(); }
  // Hands the current touch to `node` (a scroll view taking over a drag that began on
  // a button): the old captor gets a cancel, `node` the moves and release from now on.
  void capture(Node& node);

  // Touchable, effectively visible nodes under `pos` in `root`, top-most first.
  static std::vector<Node*> hits(Group& root, Vec2 pos);

 private:
  TouchEvent make(TouchEvent::Phase phase, Vec2 pos, uint64_t time_ms) const;

  LayerSource layers_;
  NodeRef captor_;
  bool down_ = false;
  Vec2 start_;
};

}  // namespace lumora::platform
