/*
 * Intersects rectangles by their edges; an axis without overlap gets size 0, not a negative one.
 */
#include "platform/display/geometry.h"

#include <algorithm>

namespace lumora::platform {

RectF RectF::intersect(const RectF& o) const {
  float l = std::max(x, o.x), t = std::max(y, o.y);
  float r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
  return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
}

}  // namespace lumora::platform
