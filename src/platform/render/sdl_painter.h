#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display/painter.h"
#include "platform/loop/metrics.h"
#include "platform/render/fade_blend.h"
#include "platform/render/image_cache.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace lumora::platform {

class FontRegistry;

// Draws display objects with an SDL renderer: accelerated in a window, software on an
// offscreen surface headless. Content coordinates map to pixels through the letterbox
// metrics; edges are rounded to whole pixels so neighbouring boxes meet without seams, and a
// picture within a pixel of its own size keeps that size.
// Text and rounded-box textures are cached and reused while unchanged; a picture drawn at
// another size than its own is scaled once, by the image cache, and copied 1:1 after that.
class SdlPainter final : public Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, ImageCache& images, FontRegistry& fonts);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void set_metrics(const Metrics& m) { metrics_ = m; }
  const Metrics& metrics() const { return metrics_; }

  // With an area (content coordinates), only that part is cleared and drawn: everything
  // outside keeps the last frame's pixels.
  void begin_frame(Color background, const RectF* area = nullptr);
  void end_frame();  // drops the least recently drawn textures past the cache's budget
  // The output pixels the frame begun last may have changed: its area's pixels (a pixel more
  // each side), or the whole output.
  SDL_Rect frame_pixels() const;
  // The output pixels a frame begun with `area` repaints (what frame_pixels() then gives).
  SDL_Rect area_pixels(const RectF& area) const;

  // The last picture a frame drew, noted while `note_pictures` is on: where, cut to what, from
  // which texture (`exact` when copied 1:1 at the opacity asked for, no copy of it dimmed), its
  // opaque band when drawn in two parts, and how many draws came before it in the frame.
  struct DrawnPicture {
    std::string name;
    SDL_Texture* texture = nullptr;
    PixelBox at, clip;
    int band_x = 0, band_w = 0;
    uint8_t alpha = 0;
    bool exact = false;
    uint64_t draw = 0;
  };
  // The last fill a frame drew while noting: what of it lands (cut to the clip), its colour
  // (0xRRGGBB), opacity and place among the draws.
  struct DrawnFill {
    PixelBox at;
    uint32_t rgb = 0;
    uint8_t alpha = 0;
    uint64_t draw = 0;
  };
  void note_pictures(bool on) { note_pictures_ = on; }
  const DrawnPicture& last_picture() const { return last_picture_; }
  const DrawnFill& last_fill() const { return last_fill_; }
  // Draws past the first `n` of a frame are skipped (what lies under a draw, painted alone);
  // none when `n` is the largest number.
  void limit_draws(uint64_t n) { draw_limit_ = n; }
  // Draws of the frame that land in what it paints so far (a draw culled as out of sight is
  // not one).
  uint64_t draws() const { return draws_; }

  void fill_rect(const RectF& r, Color color, float alpha) override;
  void round_rect(const RectF& r, float radius, Color fill, Color stroke, float stroke_width,
                  float alpha) override;
  void image(std::string_view name, const RectF& r, float alpha) override;
  void image_keep_centre(std::string_view name, const RectF& r, float alpha) override;
  void text(std::string_view text, const TextStyle& style, const RectF& r, float alpha) override;
  void push_clip(const RectF& r) override;
  void pop_clip() override;

  size_t text_renders() const { return text_renders_; }  // texts rasterised so far
  // Pictures copied at another size than their texture's so far (the renderer scaled them).
  size_t scaled_copies() const { return scaled_copies_; }
  size_t cached_texts() const { return texts_.size(); }
  // Forgets every rasterised text (the fonts changed): each is drawn again when next painted.
  void drop_texts();
  size_t cache_bytes() const { return cache_bytes_; }  // pixels of cached texts and boxes
  // Pixels of cached texts and boxes kept past a frame. The busiest screen at 640 x 1136 draws
  // about a fifth of this in one frame, so a still screen, a scrolled list and a screen returned
  // to paint from the cache; a long visit through many screens does not keep every text it
  // ever drew.
  static constexpr size_t kCacheBudgetBytes = 1u << 20;

 private:
  using PixelRect = PixelBox;
  struct Cached {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t last_used = 0;
    size_t bytes = 0;  // of its pixels
    bool solid_middle = false;  // a rounded box whose middle is its opaque fill
  };
  using TextKey = std::tuple<std::string, int, std::string, int, int, uint32_t>;  // .., colour
  using RoundKey = std::tuple<int, int, int, uint32_t, uint32_t, int>;

  PixelRect to_pixels(const RectF& r) const;
  // Where a picture is copied to: `r` in pixels, at the picture's own size (`own`, set) where
  // that is within a pixel of it; nothing when none of it shows.
  std::optional<PixelRect> picture_pixels(std::string_view name, const RectF& r, float alpha,
                                          ImageCache::PixelSize& own);
  // A picture at its own size and at `alpha` below full, drawn as its opaque band and the
  // sides around it; false when it has no such band.
  bool fading_band(std::string_view name, const PixelRect& p, uint8_t alpha, SDL_Texture* picture);
  void note_picture(std::string_view name, SDL_Texture* texture, const PixelRect& p, uint8_t alpha,
                    bool exact, int band_x = 0, int band_w = 0);
  void apply_clip();
  // Counts a draw that lands; false when it is past the limit, and is not to be drawn.
  bool count_draw() { return draws_++ < draw_limit_; }
  // Whether anything of a box at `p` (grown by `margin` pixels each side) lands in the visible
  // area: the innermost clip, or the whole output when there is none. Whatever lies outside is
  // skipped before any texture is made for it, so off-screen content costs neither time nor
  // memory.
  bool visible(const PixelRect& p, int margin = 0) const;
  // A blending texture made from `surf`, which it frees; a null texture when none was made.
  Cached to_texture(SDL_Surface* surf);
  void placeholder(const PixelRect& p, float alpha);
  // Drops textures not drawn in the current frame, least recently drawn first, until the
  // cache's pixels fit `budget`.
  void trim_cache(size_t budget);

  SDL_Renderer* renderer_;
  ImageCache& images_;
  FontRegistry& fonts_;
  Metrics metrics_;
  uint64_t frame_ = 0;
  size_t text_renders_ = 0;
  size_t scaled_copies_ = 0;
  std::vector<PixelRect> clips_;
  PixelRect output_;  // the whole output, measured at begin_frame
  PixelRect frame_area_;  // what begin_frame cleared
  size_t base_clips_ = 0;  // the frame's own area, below every pushed clip
  uint64_t draws_ = 0;
  uint64_t draw_limit_ = ~uint64_t{0};
  bool note_pictures_ = false;
  DrawnPicture last_picture_;
  DrawnFill last_fill_;
  std::map<TextKey, Cached> texts_;
  std::map<RoundKey, Cached> rounds_;
  size_t cache_bytes_ = 0;
};

}  // namespace lumora::platform
