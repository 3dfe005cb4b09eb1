#pragma once

#include <cstdint>

#include "platform/display/geometry.h"

namespace lumora::platform {

class Node;

// One finger (or the mouse acting as one). Positions in content coordinates.
struct TouchEvent {
  enum class Phase { press, move, release, cancel };
  Phase phase = Phase::press;
  Vec2 pos;    // where the finger is now
  Vec2 start;  // where the press was
  uint64_t time_ms = 0;

  bool is(Phase p) const { return phase == p; }
  // Whether the finger is over `node` now (buttons act on release inside themselves).
  bool inside(const Node& node) const;
};

// Mouse wheel on desktop: positive dy scrolls the content up (shows what is below).
struct WheelEvent {
  Vec2 pos;
  float dx = 0, dy = 0;  // content units
};

}  // namespace lumora::platform
