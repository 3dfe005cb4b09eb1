/*
 * Plain value types for positions, areas and colours, which compare member by member, floats
 * exactly.
 */
#pragma once

#include <cstdint>

namespace lumora::platform {

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  // Half-open: a point on the right or bottom edge is outside.
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  // For {10, 20, 100, 40} this is {60, 40}.
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
  RectF intersect(const RectF& o) const;
  // Negative sizes count as empty too.
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const RectF&, const RectF&) = default;
};

struct Color {
  // Alpha defaults to 255, so a default Color is opaque black, not transparent.
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color black{0, 0, 0, 255};
inline constexpr Color white{255, 255, 255, 255};
inline constexpr Color transparent{0, 0, 0, 0};
}  // namespace colors

}  // namespace lumora::platform
