#pragma once

#include "platform/display/node.h"

namespace lumora::platform {

// An icon of the dialog kit's icon set by number, drawn from shapes so that it is crisp
// at every scale: 14 is the information badge of a title, 15 the tick of a confirming
// button. Other numbers draw a plain disc. `glyph` colours the mark, `disc` the round
// ground under it (transparent: none).
class DialogIcon : public Node {
 public:
  DialogIcon(int index, float size, Color glyph, Color disc);

  int index() const { return index_; }

  std::string_view kind() const override { return "icon"; }
  void paint(Painter& painter, Vec2 origin, float alpha) const override;

 private:
  int index_;
  Color glyph_, disc_;
};

}  // namespace lumora::platform
