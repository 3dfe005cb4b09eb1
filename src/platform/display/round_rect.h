#pragma once

#include "platform/display/node.h"

namespace lumora::platform {

// An anti-aliased rounded box with a fill and a stroke drawn inside its edge.
class RoundRect : public Node {
 public:
  RoundRect(Color fill_color, Color stroke_color, float corner_radius, float stroke_w)
      : fill(fill_color), stroke(stroke_color), radius(corner_radius), stroke_width(stroke_w) {}

  Color fill;
  Color stroke;
  float radius;
  float stroke_width;

  std::string_view kind() const override { return "roundrect"; }
  void paint(Painter& painter, Vec2 origin, float alpha) const override;
};

}  // namespace lumora::platform
