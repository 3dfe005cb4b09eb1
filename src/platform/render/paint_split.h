#pragma once

#include "platform/display/painter.h"

namespace lumora::platform {

// Passes a paint on to another painter in two parts, cut after its first filled rectangle (a
// dialog's backdrop): the first part is every draw up to and including that fill, the second
// every draw after it. Clips go to both, so each part is drawn as the whole paint draws it,
// and the two painted one after the other draw the whole.
class PaintSplit final : public Painter {
 public:
  enum class Part { up_to_first_fill, after_first_fill };
  PaintSplit(Painter& out, Part part) : out_(out), part_(part) {}

  void fill_rect(const RectF& r, Color color, float alpha) override {
    const bool first = !cut_;
    cut_ = true;
    if (first == (part_ == Part::up_to_first_fill)) out_.fill_rect(r, color, alpha);
  }
  void round_rect(const RectF& r, float radius, Color fill, Color stroke, float stroke_width,
                  float alpha) override {
    if (passes()) out_.round_rect(r, radius, fill, stroke, stroke_width, alpha);
  }
  void image(std::string_view name, const RectF& r, float alpha) override {
    if (passes()) out_.image(name, r, alpha);
  }
  void image_keep_centre(std::string_view name, const RectF& r, float alpha) override {
    if (passes()) out_.image_keep_centre(name, r, alpha);
  }
  void text(std::string_view text, const TextStyle& style, const RectF& r, float alpha) override {
    if (passes()) out_.text(text, style, r, alpha);
  }
  void push_clip(const RectF& r) override { out_.push_clip(r); }
  void pop_clip() override { out_.pop_clip(); }

 private:
  bool passes() const { return cut_ == (part_ == Part::after_first_fill); }

  Painter& out_;
  Part part_;
  bool cut_ = false;  // the first fill has been drawn
};

}  // namespace lumora::platform
