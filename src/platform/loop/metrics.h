#pragma once

#include "platform/display/geometry.h"

namespace lumora::platform {

// How the logical content area sits in the window: scaled uniformly to fit and
// centred. W and H are the whole window in content units (margins included), ox and oy
// the left and top margins (positive), scale the window pixels per content unit.
struct Metrics {
  int content_w = 0, content_h = 0;  // logical size
  int pixel_w = 0, pixel_h = 0;      // window (or offscreen surface) pixels
  float scale = 1;
  float W = 0, H = 0;
  float ox = 0, oy = 0;

  // The whole window in content coordinates, margins included.
  RectF screen_area() const { return {-ox, -oy, W, H}; }
};

Metrics compute_letterbox(int content_w, int content_h, int pixel_w, int pixel_h);

}  // namespace lumora::platform
