#include "platform/render/round_rect_raster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace lumora::platform {
namespace {

// Signed distance from p to a rounded box centred at the origin (negative inside).
float sd_round_box(float px, float py, float hw, float hh, float r) {
  float qx = std::abs(px) - hw + r, qy = std::abs(py) - hh + r;
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

}  // namespace

SDL_Surface* rasterise_round_rect(int w, int h, float radius, Color fill, Color stroke,
                                  float stroke_px) {
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  float hw = static_cast<float>(w) / 2, hh = static_cast<float>(h) / 2;
  float r = std::clamp(radius, 0.f, std::min(hw, hh));
  float sw = std::clamp(stroke_px, 0.f, std::min(hw, hh));
  bool has_stroke = sw > 0 && stroke.a > 0;
  constexpr int kSub = 4;
  // Stroke over fill, each weighted by its coverage.
  auto shade = [&](float inside, float in_stroke) -> uint32_t {
    float fa = inside * static_cast<float>(fill.a) / 255.f;
    float sa = in_stroke * static_cast<float>(stroke.a) / 255.f;
    float a = fa + sa;
    if (a <= 0) return 0;
    auto mix = [&](uint8_t f, uint8_t st) {
      return static_cast<uint32_t>(std::lround((f * fa + st * sa) / a));
    };
    uint32_t A = static_cast<uint32_t>(std::lround(std::min(a, 1.f) * 255));
    return (A << 24) | (mix(fill.r, stroke.r) << 16) | (mix(fill.g, stroke.g) << 8) |
           mix(fill.b, stroke.b);
  };
  const uint32_t solid = shade(1.f, 0.f);  // every pixel wholly inside, away from the edge
  // The box is symmetric about both centre lines, and so is every pixel's set of samples
  // (all offsets are exact eighths), so one quarter is worked out and mirrored into the
  // others, bit for bit as each pixel would come out by itself.
  const auto put = [&](int x, int y, uint32_t px) {
    for (int yy : {y, h - 1 - y}) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + yy * s->pitch);
      row[x] = px;
      row[w - 1 - x] = px;
    }
  };
  for (int y = 0; y < (h + 1) / 2; ++y) {
    for (int x = 0; x < (w + 1) / 2; ++x) {
      float cx = static_cast<float>(x) + 0.5f - hw, cy = static_cast<float>(y) + 0.5f - hh;
      float d = sd_round_box(cx, cy, hw, hh, r);
      if (d < -1.5f - sw || d > 1.5f) {
        // Far from any edge: the whole pixel is on one side.
        put(x, y, d < 0 ? solid : 0);
        continue;
      }
      float inside = 0, in_stroke = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          float px = cx - 0.5f + (static_cast<float>(sx) + 0.5f) / kSub;
          float py = cy - 0.5f + (static_cast<float>(sy) + 0.5f) / kSub;
          float ds = sd_round_box(px, py, hw, hh, r);
          if (ds <= 0) {
            if (has_stroke && ds > -sw)
              in_stroke += 1;
            else
              inside += 1;
          }
        }
      put(x, y, shade(inside / (kSub * kSub), in_stroke / (kSub * kSub)));
    }
  }
  return s;
}

}  // namespace lumora::platform
