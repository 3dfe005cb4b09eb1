#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumora::platform {

// A box of pixels on the output (x, y from its top-left corner).
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// What SDL's software blitter leaves when it copies one picture at a uniform opacity over the
// pixels under it, computed from the two: a fading picture (a pulse) repainted without painting
// what lies under it again.
// `under` holds `area`'s pixels (XRGB8888, row after row), and `out` gets them, its rows
// `out_stride` pixels apart (the screen's own surface); `picture` holds the
// picture's ARGB8888 pixels at its drawn size, placed at `at` and cut to `clip` (both on the
// output). Its columns [band_x, band_x + band_w) are blended as an opaque copy without an alpha
// channel is, the rest with their own alpha times `alpha`. Where the picture does not reach,
// `out` is what lies under. The spare byte of each pixel is not kept.
void blend_faded(std::span<const uint32_t> under, uint32_t* out, size_t out_stride,
                 const PixelBox& area, std::span<const uint32_t> picture, const PixelBox& at,
                 const PixelBox& clip, int band_x, int band_w, uint8_t alpha);

// A fading picture's area, kept to be blended at any opacity: as runs of pixels that blend
// alike where the picture and what lies under it are mostly flat colour (a pill over a plain
// bar: a few thousand runs for fifty thousand pixels, so a step is mostly a fill), else as the
// two sets of pixels. Either way the pixels blend_faded gives.
class FadeArea {
 public:
  FadeArea() = default;
  FadeArea(std::vector<uint32_t> under, const PixelBox& area, std::vector<uint32_t> picture,
           const PixelBox& at, const PixelBox& clip, int band_x, int band_w);
  // Writes the area at `alpha` to `out`, its rows `out_stride` pixels apart.
  void blend(uint32_t* out, size_t out_stride, uint8_t alpha) const;
  const PixelBox& area() const { return area_; }
  bool empty() const { return area_.w <= 0 || area_.h <= 0; }
  bool in_runs() const { return !runs_.empty(); }

 private:
  enum class Kind : uint8_t { under, band, alpha };
  struct Run {
    uint32_t s = 0, d = 0;
    uint32_t len = 0;
    Kind kind = Kind::under;
  };
  PixelBox area_;
  std::vector<Run> runs_;  // row after row, none across a row's end
  // Where runs would not pay: the pixels themselves.
  std::vector<uint32_t> under_, picture_;
  PixelBox at_, clip_;
  int band_x_ = 0, band_w_ = 0;
};

}  // namespace lumora::platform
