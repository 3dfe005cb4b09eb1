#pragma once

#include <cstdint>
#include <string_view>

#include "platform/display/painter.h"

namespace lumora::platform {

// A painter that draws nothing: it folds every call and its arguments into one 64-bit hash.
// Two paints of a tree with the same signature draw the same pixels, whatever changed in
// between (fields are plain, so nothing else tells), which lets a frame reuse what it drew
// under a dialog's see-through backdrop while that is unchanged.
class PaintSignature final : public Painter {
 public:
  uint64_t value() const { return hash_; }

  void fill_rect(const RectF& r, Color color, float alpha) override;
  void round_rect(const RectF& r, float radius, Color fill, Color stroke, float stroke_width,
                  float alpha) override;
  void image(std::string_view name, const RectF& r, float alpha) override;
  void image_keep_centre(std::string_view name, const RectF& r, float alpha) override;
  void text(std::string_view text, const TextStyle& style, const RectF& r, float alpha) override;
  void push_clip(const RectF& r) override;
  void pop_clip() override;

 private:
  void bytes(const void* data, std::size_t n);
  template <class T>
  void value_of(const T& v) {
    bytes(&v, sizeof v);
  }
  void rect(const RectF& r);
  void colour(Color c);
  void str(std::string_view s);

  uint64_t hash_ = 0xcbf29ce484222325ull;  // FNV-1a's offset basis
};

}  // namespace lumora::platform
