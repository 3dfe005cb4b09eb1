#pragma once

#include <string_view>

#include "platform/display/geometry.h"

namespace lumora::platform {

enum class TextAlign { left, center, right };

struct TextStyle {
  std::string_view font;  // registered font name ("Droid Sans")
  float size = 12;        // content units
  Color color = colors::black;
  TextAlign align = TextAlign::left;
  float box_width = 0;  // 0: as wide as the text; else the text is aligned within this width
  bool wrap = false;    // wrap at box_width
};

// What display objects draw with. Every rectangle is in content coordinates (the
// logical content area; negative down to -ox, -oy in the margins); the painter maps
// them to window pixels and draws at pixel resolution. `alpha` is the effective
// opacity (0..1) and multiplies the colour's own alpha.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void fill_rect(const RectF& r, Color color, float alpha) = 0;
  // Anti-aliased rounded box; stroke drawn inside the edge. A radius of min(w,h)/2 gives
  // a pill or a circle. Transparent fill or zero stroke width leaves that part out.
  virtual void round_rect(const RectF& r, float radius, Color fill, Color stroke,
                          float stroke_width, float alpha) = 0;
  // An image by resource name ("images/red.png"), stretched to r.
  virtual void image(std::string_view name, const RectF& r, float alpha) = 0;
  // An image stretched to r as in image(), except when r is wider than the picture's own
  // proportions: then its rounded ends and its centre (a caption) keep their shape and
  // only the plain strips between them widen.
  virtual void image_keep_centre(std::string_view name, const RectF& r, float alpha) {
    image(name, r, alpha);
  }
  virtual void text(std::string_view text, const TextStyle& style, const RectF& r, float alpha) = 0;
  // Clips are intersected with the enclosing clip.
  virtual void push_clip(const RectF& r) = 0;
  virtual void pop_clip() = 0;
};

}  // namespace lumora::platform
