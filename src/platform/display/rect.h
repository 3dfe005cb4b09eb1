/*
 * A solid box node whose colour is a plain field, so changing it outside an event needs a call to
 * invalidate() to be redrawn.
 */
#pragma once

#include "platform/display/node.h"

namespace lumora::platform {

// A filled box.
class Rect : public Node {
 public:
  explicit Rect(Color fill_color = colors::black) : fill(fill_color) {}
  Rect(float w, float h, Color fill_color) : fill(fill_color) { set_size(w, h); }

  Color fill;

  std::string_view kind() const override { return "rect"; }
  void paint(Painter& painter, Vec2 origin, float alpha) const override;
  bool covers(const RectF& area) const override;
};

}  // namespace lumora::platform
