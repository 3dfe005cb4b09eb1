/*
 * Shifts the node's bounds by the parent's origin and passes them to the painter with the style
 * fields.
 */
#include "platform/display/round_rect.h"

namespace lumora::platform {

void RoundRect::paint(Painter& painter, Vec2 origin, float a) const {
  RectF b = bounds();
  painter.round_rect({origin.x + b.x, origin.y + b.y, b.w, b.h}, radius, fill, stroke,
                     stroke_width, a);
}

}  // namespace lumora::platform
