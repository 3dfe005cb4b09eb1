/*
 * Draws a numbered icon from rounded rectangles whose places and sizes are fractions of the node's
 * size, so one description serves every scale. paint() lays the disc first, then the glyph over
 * it, and passes the inherited opacity to each shape.
 */
#include "platform/dialogs/dialog_icon.h"

#include <algorithm>
#include <cmath>

namespace lumora::platform {
namespace {

// A round-ended stroke from a to b, laid down as overlapping discs: the painter has no
// lines, and discs stay anti-aliased at every scale.
void stroke(Painter& p, Vec2 a, Vec2 b, float width, Color c, float alpha) {
  float len = std::hypot(b.x - a.x, b.y - a.y);
  // Discs lie at most 0.12 of the width apart: a length of 10 at width 2 gives 42 steps and 43
  // discs. The minimum of 1 avoids dividing by zero when both ends coincide.
  int steps = std::max(1, static_cast<int>(std::ceil(len / (width * 0.12f))));
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
    p.round_rect({x - width / 2, y - width / 2, width, width}, width / 2, c, colors::transparent, 0, alpha);
  }
}

}  // namespace

DialogIcon::DialogIcon(int index, float size, Color glyph, Color disc)
    : index_(index), glyph_(glyph), disc_(disc) {
  set_size(size, size);
}

void DialogIcon::paint(Painter& painter, Vec2 origin, float a) const {
  RectF b = bounds();
  RectF r{origin.x + b.x, origin.y + b.y, b.w, b.h};
  float s = std::min(r.w, r.h);
  if (disc_.a > 0) painter.round_rect(r, s / 2, disc_, colors::transparent, 0, a);
  // Maps fractions of the icon to painter coordinates: in a 100 by 100 icon at (10, 20), at(0.27,
  // 0.53) is (37, 73).
  auto at = [&](float fx, float fy) { return Vec2{r.x + fx * r.w, r.y + fy * r.h}; };
  switch (index_) {
    case 14: {  // information: a dot over a stem
      float dot = s * 0.17f;
      Vec2 d = at(0.5f, 0.27f);
      painter.round_rect({d.x - dot / 2, d.y - dot / 2, dot, dot}, dot / 2, glyph_, colors::transparent, 0, a);
      float stem_w = s * 0.14f;
      painter.round_rect({r.x + (r.w - stem_w) / 2, r.y + s * 0.42f, stem_w, s * 0.36f}, stem_w / 2, glyph_,
                         colors::transparent, 0, a);
      break;
    }
    case 15: {  // a tick
      float w = s * 0.13f;
      // Both strokes share the point (0.44, 0.70), where their round ends form the corner.
      stroke(painter, at(0.27f, 0.53f), at(0.44f, 0.70f), w, glyph_, a);
      stroke(painter, at(0.44f, 0.70f), at(0.75f, 0.33f), w, glyph_, a);
      break;
    }
    // Only the disc remains, and nothing at all if that is transparent.
    default:
      break;
  }
}

}  // namespace lumora::platform
