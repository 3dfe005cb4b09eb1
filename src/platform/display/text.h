#pragma once

#include <optional>
#include <string>

#include "platform/display/node.h"

namespace lumora::platform {

// One line of text (or several, wrapped at the box width) in a registered font.
// width/height follow the text (re-measured when it changes); with a box width the
// width stays that and the text is aligned inside it. A line wider than its box (or than its
// max width) is drawn cut short with "…"; a line with neither, at kMaxLineWidth. text() stays
// the whole text.
class Text : public Node {
 public:
  Text(std::string text, std::string font, float size, Color color = colors::black,
       TextAlign align = TextAlign::left);

  // Wider than any screen: a line with no box is cut here, so one overlong field cannot
  // make a texture of megabytes.
  static constexpr float kMaxLineWidth = 2048;

  std::string_view text() const override { return text_; }
  // What is drawn: the text, or its start and "…" when it is too wide.
  std::string_view shown_text() const { return elided_ ? std::string_view(*elided_) : text_; }
  void set_text(std::string text);
  const std::string& font() const { return font_; }
  float font_size() const { return size_; }
  void set_font(std::string font, float size);
  Color color() const { return color_; }
  void set_color(Color c);
  TextAlign align() const { return align_; }
  void set_align(TextAlign a);
  float box_width() const { return box_width_; }
  bool wraps() const { return wrap_; }
  void set_box_width(float w, bool wrap = false);  // 0: fit the text
  // Without a box: the widest the line may be before it is cut short (0: kMaxLineWidth).
  // The width still follows the text, so it keeps its anchor as an unlimited one would.
  void set_max_width(float w);
  float max_width() const { return max_width_; }

  TextStyle style() const;
  // Measures the whole text again (its font, size, box or the scale changed) and fits it.
  void remeasure();

  std::string_view kind() const override { return "text"; }
  void paint(Painter& painter, Vec2 origin, float alpha) const override;

 private:
  std::string text_, font_;
  float size_;
  Color color_;
  TextAlign align_;
  float box_width_ = 0;
  bool wrap_ = false;
  float max_width_ = 0;
  // Cuts the text to its limit from the whole text's size: a limit that changes alone needs
  // no measure (nor, when the text fits, an elision).
  void fit();

  std::optional<std::string> elided_;  // set only when the text is cut
  Vec2 whole_size_;                    // of the whole text, in content units
};

}  // namespace lumora::platform
