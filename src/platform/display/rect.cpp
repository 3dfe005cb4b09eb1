#include "platform/display/rect.h"

namespace lumora::platform {

void Rect::paint(Painter& painter, Vec2 origin, float a) const {
  RectF b = bounds();
  painter.fill_rect({origin.x + b.x, origin.y + b.y, b.w, b.h}, fill, a);
}

}  // namespace lumora::platform
