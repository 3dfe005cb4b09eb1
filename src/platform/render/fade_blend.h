#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumora::platform {

// A box of pixels on the output (x, y from its top-left corner).
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// A fading picture's area (a pulse), kept to be blended at any opacity: what SDL's software
// blitter leaves when it copies the picture at a uniform opacity over what lies under it,
// computed from the two, so a step repaints without painting anything again.
// `under` holds the area's pixels (XRGB8888, row after row); `picture` the picture's ARGB8888
// pixels at its drawn size, placed at `at` and cut to `clip` (both on the output). Its columns
// [band_x, band_x + band_w) are blended as an opaque copy without an alpha channel is, the rest
// with their own alpha times the opacity. Where the picture does not reach, the area is what
// lies under. The spare byte of each pixel is not kept.
// `over`, when given, is a fill of one colour blended over the whole area after the picture (a
// dialog's dim), as the renderer blends a fill.
// Kept as runs of pixels that blend alike where both are mostly flat colour (a pill over a
// plain bar: a few thousand runs for fifty thousand pixels, so a step is mostly a fill), else as
// the two sets of pixels; either way the same pixels.
class FadeArea {
 public:
  struct Over {
    uint32_t rgb = 0;  // 0xRRGGBB
    uint8_t alpha = 0;
  };
  FadeArea() = default;
  FadeArea(std::vector<uint32_t> under, const PixelBox& area, std::vector<uint32_t> picture,
           const PixelBox& at, const PixelBox& clip, int band_x, int band_w,
           std::optional<Over> over = std::nullopt);
  // Writes the area at `alpha` to `out`, its rows `out_stride` pixels apart.
  void blend(uint32_t* out, size_t out_stride, uint8_t alpha) const;
  const PixelBox& area() const { return area_; }
  bool empty() const { return area_.w <= 0 || area_.h <= 0; }
  bool in_runs() const { return !runs_.empty(); }

  // Where the picture lands in the area, cut to the clip, and its band's columns there.
  struct Landing {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0, band0 = 0, band1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };

 private:
  void blend_pixels(uint32_t* out, size_t out_stride, uint8_t alpha) const;
  void blend_runs(uint32_t* out, size_t out_stride, uint8_t alpha) const;

  enum class Kind : uint8_t { under, band, alpha };
  struct Run {
    uint32_t s = 0, d = 0;
    uint32_t len = 0;
    Kind kind = Kind::under;
  };
  PixelBox area_, at_;
  Landing landing_;
  std::optional<Over> over_;
  std::vector<Run> runs_;  // row after row, none across a row's end
  // Where runs would not pay: the pixels themselves.
  std::vector<uint32_t> under_, picture_;
};

}  // namespace lumora::platform
