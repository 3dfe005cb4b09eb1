#include "platform/render/fade_blend.h"

#include <algorithm>
#include <cstring>

// Where the compiler can pick by the processor at load time, the band's loop is built twice:
// 32 bytes a step where AVX2 is there, 16 where only the baseline is.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define LUMORA_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LUMORA_WIDE_CLONES
#endif

namespace lumora::platform {
namespace {

// An opaque copy at opacity a: each channel moves by (s - d) * a / 256, rounded down, worked out
// in 16-bit lanes that wrap as the blitter's do. Byte by byte, so that it is vectorised.
LUMORA_WIDE_CLONES void blend_band(const uint32_t* under, const uint32_t* src, uint32_t* out, int n, int a) {
  const auto* d = reinterpret_cast<const uint8_t*>(under);
  const auto* s = reinterpret_cast<const uint8_t*>(src);
  auto* o = reinterpret_cast<uint8_t*>(out);
  const auto alpha = static_cast<uint16_t>(a);
  for (int i = 0; i < 4 * n; ++i) {
    const auto t = static_cast<uint16_t>(static_cast<uint16_t>(s[i] - d[i]) * alpha);
    o[i] = static_cast<uint8_t>(d[i] + (t >> 8));
  }
}

uint32_t band_pixel(uint32_t s, uint32_t d, int a) {
  uint32_t v = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto sc = static_cast<uint8_t>(s >> shift), dc = static_cast<uint8_t>(d >> shift);
    const auto t = static_cast<uint16_t>(static_cast<uint16_t>(sc - dc) * static_cast<uint16_t>(a));
    v |= uint32_t{static_cast<uint8_t>(dc + (t >> 8))} << shift;
  }
  return v;
}

// A picture with alpha at opacity a: its alpha scaled by a, its colour by that alpha, then the
// under pixel's by what is left (each product divided by 255, rounded down).
void blend_alpha(const uint32_t* under, const uint32_t* src, uint32_t* out, int n, uint32_t a) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = under[i];
    const uint32_t sa = ((s >> 24) * a) / 255;
    if (sa == 0) {  // a clear corner: what lies under, spare byte aside
      out[i] = d & 0xffffffu;
      continue;
    }
    uint32_t v = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      uint32_t sc = (s >> shift) & 0xff;
      const uint32_t dc = (d >> shift) & 0xff;
      if (sa < 255) sc = (sc * sa) / 255;
      v |= (sc + ((255 - sa) * dc) / 255) << shift;
    }
    out[i] = v;
  }
}

uint32_t alpha_pixel(uint32_t s, uint32_t d, uint32_t a) {
  uint32_t v = 0;
  blend_alpha(&d, &s, &v, 1, a);
  return v;
}

}  // namespace

void blend_faded(std::span<const uint32_t> under, uint32_t* out, size_t out_stride,
                 const PixelBox& area, std::span<const uint32_t> picture, const PixelBox& at,
                 const PixelBox& clip, int band_x, int band_w, uint8_t alpha) {
  if (area.w <= 0 || area.h <= 0) return;
  const auto w = [](int v) { return static_cast<size_t>(v); };
  if (under.size() < w(area.w) * w(area.h) || out_stride < w(area.w)) return;
  const auto u = [&](int x, int y) { return under.data() + w(y - area.y) * w(area.w) + w(x - area.x); };
  const auto o = [&](int x, int y) { return out + w(y - area.y) * out_stride + w(x - area.x); };
  const auto copy = [&](int x0, int x1, int y) {
    if (x1 > x0) std::memcpy(o(x0, y), u(x0, y), w(x1 - x0) * 4);
  };
  // What of the picture lands: inside the area, the clip and the picture itself.
  int x0 = std::max({area.x, clip.x, at.x}), y0 = std::max({area.y, clip.y, at.y});
  int x1 = std::min({area.x + area.w, clip.x + clip.w, at.x + at.w});
  int y1 = std::min({area.y + area.h, clip.y + clip.h, at.y + at.h});
  if (x0 >= x1 || y0 >= y1 || picture.size() < w(std::max(at.w, 0)) * w(std::max(at.h, 0)))
    x0 = x1 = y0 = y1 = area.y;  // nothing lands: the area is what lies under
  // The band's columns on the output, within what lands.
  const int b0 = std::clamp(at.x + band_x, x0, x1), b1 = std::clamp(at.x + band_x + band_w, b0, x1);
  for (int y = area.y; y < area.y + area.h; ++y) {
    if (y < y0 || y >= y1) {
      copy(area.x, area.x + area.w, y);
      continue;
    }
    const uint32_t* p = picture.data() + w(y - at.y) * w(at.w);
    const auto s = [&](int x) { return p + w(x - at.x); };
    copy(area.x, x0, y);
    blend_alpha(u(x0, y), s(x0), o(x0, y), b0 - x0, alpha);
    blend_band(u(b0, y), s(b0), o(b0, y), b1 - b0, alpha);
    blend_alpha(u(b1, y), s(b1), o(b1, y), x1 - b1, alpha);
    copy(x1, area.x + area.w, y);
  }
}

FadeArea::FadeArea(std::vector<uint32_t> under, const PixelBox& area, std::vector<uint32_t> picture,
                   const PixelBox& at, const PixelBox& clip, int band_x, int band_w)
    : area_(area), at_(at), clip_(clip), band_x_(band_x), band_w_(band_w) {
  const auto w = [](int v) { return static_cast<size_t>(v); };
  const size_t n = w(std::max(area.w, 0)) * w(std::max(area.h, 0));
  if (n == 0 || under.size() < n) {
    area_ = {};
    return;
  }
  const bool lands = picture.size() >= w(std::max(at.w, 0)) * w(std::max(at.h, 0));
  const int x0 = std::max({area.x, clip.x, at.x}), y0 = std::max({area.y, clip.y, at.y});
  const int x1 = std::min({area.x + area.w, clip.x + clip.w, at.x + at.w});
  const int y1 = std::min({area.y + area.h, clip.y + clip.h, at.y + at.h});
  const int b0 = std::clamp(at.x + band_x, x0, x1), b1 = std::clamp(at.x + band_x + band_w, b0, x1);
  // Runs pay while they are several times fewer than the pixels.
  const size_t most = n / 4;
  std::vector<Run> runs;
  for (int y = area.y; y < area.y + area.h && runs.size() <= most; ++y) {
    const bool row_lands = lands && y >= y0 && y < y1 && x0 < x1;
    for (int x = area.x; x < area.x + area.w; ++x) {
      Run r;
      r.d = under[w(y - area.y) * w(area.w) + w(x - area.x)] & 0xffffffu;
      if (row_lands && x >= x0 && x < x1) {
        r.s = picture[w(y - at.y) * w(at.w) + w(x - at.x)];
        r.kind = x >= b0 && x < b1 ? Kind::band : Kind::alpha;
      }
      if (x > area.x && runs.back().s == r.s && runs.back().d == r.d && runs.back().kind == r.kind) {
        ++runs.back().len;
      } else {
        r.len = 1;
        runs.push_back(r);
      }
    }
  }
  if (runs.size() <= most) {
    runs_ = std::move(runs);
    return;
  }
  under_ = std::move(under);
  picture_ = std::move(picture);
}

void FadeArea::blend(uint32_t* out, size_t out_stride, uint8_t alpha) const {
  if (empty()) return;
  if (runs_.empty()) {
    blend_faded(under_, out, out_stride, area_, picture_, at_, clip_, band_x_, band_w_, alpha);
    return;
  }
  uint32_t* row = out;
  size_t x = 0;
  const auto width = static_cast<size_t>(area_.w);
  for (const Run& r : runs_) {
    const uint32_t v = r.kind == Kind::under ? r.d
                       : r.kind == Kind::band ? band_pixel(r.s, r.d, alpha)
                                              : alpha_pixel(r.s, r.d, alpha);
    std::fill_n(row + x, r.len, v);
    x += r.len;
    if (x == width) {
      x = 0;
      row += out_stride;
    }
  }
}

}  // namespace lumora::platform
