/*
 * Each draw call folds a tag for its kind, then its arguments in a fixed order, into one running
 * hash. All of it ends in bytes(), which updates hash_ one byte at a time, so the order of the
 * calls counts as much as their arguments. No method resets the hash: a new paint needs a new
 * object.
 */
#include "platform/render/paint_signature.h"

namespace lumora::platform {
namespace {

// Hashed ahead of the arguments: image and image_keep_centre take the same ones, so only this tag
// tells them apart.
enum class Call : uint8_t { fill, round, image, keep_centre, text, push_clip, pop_clip };

}  // namespace

void PaintSignature::bytes(const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    hash_ ^= p[i];
    hash_ *= 0x100000001b3ull;  // FNV-1a's prime
  }
}

// Field by field, so any padding in RectF stays out of the hash.
void PaintSignature::rect(const RectF& r) {
  value_of(r.x);
  value_of(r.y);
  value_of(r.w);
  value_of(r.h);
}

void PaintSignature::colour(Color c) {
  const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
  bytes(rgba, sizeof rgba);
}

void PaintSignature::str(std::string_view s) {
  value_of(s.size());  // so that "ab" + "c" differs from "a" + "bc"
  bytes(s.data(), s.size());
}

void PaintSignature::fill_rect(const RectF& r, Color color, float alpha) {
  value_of(Call::fill);
  rect(r);
  colour(color);
  value_of(alpha);
}

void PaintSignature::round_rect(const RectF& r, float radius, Color fill, Color stroke,
                                float stroke_width, float alpha) {
  value_of(Call::round);
  rect(r);
  value_of(radius);
  colour(fill);
  colour(stroke);
  value_of(stroke_width);
  value_of(alpha);
}

void PaintSignature::image(std::string_view name, const RectF& r, float alpha) {
  value_of(Call::image);
  str(name);
  rect(r);
  value_of(alpha);
}

void PaintSignature::image_keep_centre(std::string_view name, const RectF& r, float alpha) {
  value_of(Call::keep_centre);
  str(name);
  rect(r);
  value_of(alpha);
}

void PaintSignature::text(std::string_view text, const TextStyle& style, const RectF& r,
                          float alpha) {
  value_of(Call::text);
  str(text);
  // A style field that changes the drawing must be hashed here, or two different texts would share
  // a signature.
  str(style.font);
  value_of(style.size);
  colour(style.color);
  value_of(style.align);
  value_of(style.box_width);
  value_of(style.wrap);
  rect(r);
  value_of(alpha);
}

void PaintSignature::push_clip(const RectF& r) {
  value_of(Call::push_clip);
  rect(r);
}

void PaintSignature::pop_clip() { value_of(Call::pop_clip); }

}  // namespace lumora::platform
