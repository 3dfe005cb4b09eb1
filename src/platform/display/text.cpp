/*
 * Keeps a text node's size in step with its content. Setters that affect measuring go through
 * remeasure(), which stores the whole text's size and calls fit(); colour and alignment just
 * repaint. fit() decides whether the text is cut and sets width and height, and paint() draws the
 * result.
 */
#include "platform/display/text.h"

#include <algorithm>

#include "platform/display/display_services.h"

namespace lumora::platform {

Text::Text(std::string text, std::string font, float size, Color color, TextAlign align)
    : text_(std::move(text)), font_(std::move(font)), size_(size), color_(color), align_(align) {
  remeasure();
}

void Text::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  remeasure();
}

void Text::set_font(std::string font, float size) {
  font_ = std::move(font);
  size_ = size;
  remeasure();
}

void Text::set_color(Color c) {
  color_ = c;
  invalidate();
}

void Text::set_align(TextAlign a) {
  align_ = a;
  invalidate();
}

void Text::set_box_width(float w, bool wrap) {
  // A negative width counts as no box, and wrapping is dropped without one.
  box_width_ = w > 0 ? w : 0;
  wrap_ = wrap && box_width_ > 0;
  remeasure();
}

void Text::set_max_width(float w) {
  w = w > 0 ? w : 0;
  if (w == max_width_) return;
  max_width_ = w;
  // A box or a wrap sets the limit: the max width changes nothing then.
  if (!wrap_ && box_width_ <= 0) fit();
}

// The style's font is a view of font_, so it must not outlive this node or a set_font().
TextStyle Text::style() const { return {font_, size_, color_, align_, box_width_, wrap_}; }

void Text::remeasure() {
  DisplayServices* s = display_services();
  whole_size_ = s ? s->measure_text(text_, style()) : Vec2{0, 0};
  fit();
}

void Text::fit() {
  Vec2 size = whole_size_;
  elided_.reset();
  if (DisplayServices* s = display_services()) {
    // Zero means no cutting, as for wrapped text. A box of 100 beats any max width, and a max
    // width of 3000 is held to 2048.
    const float limit = wrap_             ? 0
                        : box_width_ > 0  ? box_width_
                        : max_width_ > 0 ? std::min(max_width_, kMaxLineWidth)
                                          : kMaxLineWidth;
    if (limit > 0 && size.x > limit) {
      const TextStyle st = style();
      elided_ = s->elide_text(text_, st, limit);
      // Measured again so that an unboxed node is as wide as the cut text.
      size = s->measure_text(*elided_, st);
    }
  }
  width = box_width_ > 0 ? box_width_ : size.x;
  height = size.y;
  invalidate();
}

void Text::paint(Painter& painter, Vec2 origin, float a) const {
  if (text_.empty()) return;
  RectF b = bounds();
  painter.text(shown_text(), style(), {origin.x + b.x, origin.y + b.y, b.w, b.h}, a);
}

}  // namespace lumora::platform
