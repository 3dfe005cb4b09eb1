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

// One channel of an opaque copy at opacity a: it moves by (s - d) * a / 256, rounded down,
// worked out in 16-bit lanes that wrap as the blitter's do.
inline uint8_t band_channel(uint8_t s, uint8_t d, uint16_t a) {
  const auto t = static_cast<uint16_t>(static_cast<uint16_t>(s - d) * a);
  return static_cast<uint8_t>(d + (t >> 8));
}

// Byte by byte, so that it is vectorised.
LUMORA_WIDE_CLONES void blend_band(const uint32_t* under, const uint32_t* src, uint32_t* out, int n, int a) {
  const auto* d = reinterpret_cast<const uint8_t*>(under);
  const auto* s = reinterpret_cast<const uint8_t*>(src);
  auto* o = reinterpret_cast<uint8_t*>(out);
  for (int i = 0; i < 4 * n; ++i) o[i] = band_channel(s[i], d[i], static_cast<uint16_t>(a));
}

uint32_t band_pixel(uint32_t s, uint32_t d, int a) {
  uint32_t v = 0;
  for (int shift = 0; shift < 32; shift += 8)
    v |= uint32_t{band_channel(static_cast<uint8_t>(s >> shift), static_cast<uint8_t>(d >> shift),
                               static_cast<uint16_t>(a))}
         << shift;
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

// A fill blended over v: its colour times its alpha, plus v's by what is left (each product
// divided by 255, rounded down), as the renderer's blended fill; an opaque fill is its colour.
uint32_t over_pixel(uint32_t v, const FadeArea::Over& o) {
  const uint32_t a = o.alpha, rest = 255 - a;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ((rest * ((v >> shift) & 0xff)) / 255 + (((o.rgb >> shift) & 0xff) * a) / 255) << shift;
  return out;
}

// Where of the area the picture lands: none of it when its pixels are short.
FadeArea::Landing land(const PixelBox& area, size_t picture_size, const PixelBox& at,
                       const PixelBox& clip, int band_x, int band_w) {
  if (picture_size < static_cast<size_t>(std::max(at.w, 0)) * static_cast<size_t>(std::max(at.h, 0)))
    return {};
  FadeArea::Landing l;
  l.x0 = std::max({area.x, clip.x, at.x});
  l.y0 = std::max({area.y, clip.y, at.y});
  l.x1 = std::min({area.x + area.w, clip.x + clip.w, at.x + at.w});
  l.y1 = std::min({area.y + area.h, clip.y + clip.h, at.y + at.h});
  if (l.empty()) return {};
  l.band0 = std::clamp(at.x + band_x, l.x0, l.x1);
  l.band1 = std::clamp(at.x + band_x + band_w, l.band0, l.x1);
  return l;
}

size_t at_index(int v) { return static_cast<size_t>(v); }

}  // namespace

FadeArea::FadeArea(std::vector<uint32_t> under, const PixelBox& area, std::vector<uint32_t> picture,
                   const PixelBox& at, const PixelBox& clip, int band_x, int band_w,
                   std::optional<Over> over)
    : area_(area),
      at_(at),
      landing_(land(area, picture.size(), at, clip, band_x, band_w)),
      over_(over) {
  const size_t n = at_index(std::max(area.w, 0)) * at_index(std::max(area.h, 0));
  if (n == 0 || under.size() < n) {
    area_ = {};
    return;
  }
  const Landing& l = landing_;
  // Runs pay while they are several times fewer than the pixels.
  const size_t most = n / 4;
  std::vector<Run> runs;
  for (int y = area.y; y < area.y + area.h && runs.size() <= most; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      Run r;
      r.d = under[at_index(y - area.y) * at_index(area.w) + at_index(x - area.x)] & 0xffffffu;
      if (y >= l.y0 && y < l.y1 && x >= l.x0 && x < l.x1) {
        r.s = picture[at_index(y - at.y) * at_index(at.w) + at_index(x - at.x)];
        r.kind = x >= l.band0 && x < l.band1 ? Kind::band : Kind::alpha;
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
  if (empty() || out_stride < at_index(area_.w)) return;
  if (runs_.empty())
    blend_pixels(out, out_stride, alpha);
  else
    blend_runs(out, out_stride, alpha);
}

void FadeArea::blend_pixels(uint32_t* out, size_t out_stride, uint8_t alpha) const {
  const PixelBox& a = area_;
  const Landing& l = landing_;
  const auto u = [&](int x, int y) {
    return under_.data() + at_index(y - a.y) * at_index(a.w) + at_index(x - a.x);
  };
  const auto o = [&](int x, int y) { return out + at_index(y - a.y) * out_stride + at_index(x - a.x); };
  const auto copy = [&](int x0, int x1, int y) {
    if (x1 > x0) std::memcpy(o(x0, y), u(x0, y), at_index(x1 - x0) * 4);
  };
  for (int y = a.y; y < a.y + a.h; ++y) {
    if (y < l.y0 || y >= l.y1) {
      copy(a.x, a.x + a.w, y);
      continue;
    }
    const auto s = [&](int x) {
      return picture_.data() + at_index(y - at_.y) * at_index(at_.w) + at_index(x - at_.x);
    };
    copy(a.x, l.x0, y);
    blend_alpha(u(l.x0, y), s(l.x0), o(l.x0, y), l.band0 - l.x0, alpha);
    blend_band(u(l.band0, y), s(l.band0), o(l.band0, y), l.band1 - l.band0, alpha);
    blend_alpha(u(l.band1, y), s(l.band1), o(l.band1, y), l.x1 - l.band1, alpha);
    copy(l.x1, a.x + a.w, y);
  }
  if (over_)
    for (int y = 0; y < a.h; ++y)
      for (uint32_t *p = out + at_index(y) * out_stride, *end = p + a.w; p != end; ++p)
        *p = over_pixel(*p, *over_);
}

void FadeArea::blend_runs(uint32_t* out, size_t out_stride, uint8_t alpha) const {
  uint32_t* row = out;
  size_t x = 0;
  const size_t width = at_index(area_.w);
  for (const Run& r : runs_) {
    const uint32_t v = r.kind == Kind::under ? r.d
                       : r.kind == Kind::band ? band_pixel(r.s, r.d, alpha)
                                              : alpha_pixel(r.s, r.d, alpha);
    std::fill_n(row + x, r.len, over_ ? over_pixel(v, *over_) : v);
    x += r.len;
    if (x == width) {
      x = 0;
      row += out_stride;
    }
  }
}

}  // namespace lumora::platform
