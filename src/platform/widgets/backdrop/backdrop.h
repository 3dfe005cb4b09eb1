#pragma once

#include "platform/display/geometry.h"
#include "platform/display/rect.h"
#include "platform/input/touch_event.h"

namespace lumora::platform {

// A rectangle over `area` (usually the whole screen, Metrics::screen_area()) that takes
// every touch and wheel landing on it and does nothing with them, so that nothing under
// a dialog or a cover is reached.
class Backdrop : public Rect {
 public:
  Backdrop(Color fill_color, RectF area) : Rect(fill_color) {
    touchable = true;
    set_anchor(0, 0);
    set_position(area.x, area.y);
    set_size(area.w, area.h);
  }
  bool on_touch(const TouchEvent&) override { return true; }
  bool on_wheel(const WheelEvent&) override { return true; }
};

}  // namespace lumora::platform
