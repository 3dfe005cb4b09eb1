/*
 * Fills the node's bounds with one colour, and reports an area as covered only when visible,
 * opaque in both alphas and enclosing it, touching edges included.
 */
#include "platform/display/rect.h"

namespace lumora::platform {

void Rect::paint(Painter& painter, Vec2 origin, float a) const {
  RectF b = bounds();
  painter.fill_rect({origin.x + b.x, origin.y + b.y, b.w, b.h}, fill, a);
}

bool Rect::covers(const RectF& area) const {
  if (!visible || alpha < 1.f || fill.a != 255) return false;
  const RectF b = bounds();
  return b.x <= area.x && b.y <= area.y && b.x + b.w >= area.x + area.w &&
         b.y + b.h >= area.y + area.h;
}

}  // namespace lumora::platform
