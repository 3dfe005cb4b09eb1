#include "platform/render/sdl_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/render/font_registry.h"
#include "platform/render/image_cache.h"
#include "platform/render/round_rect_raster.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture_budget.h"

namespace lumora::platform {
namespace {

uint8_t mul_alpha(uint8_t a, float alpha) {
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * static_cast<float>(a)));
}

// What two boxes share (empty, at the first's corner, when nothing).
PixelBox intersect(const PixelBox& a, const PixelBox& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

uint32_t pack(Color c) {
  return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}

// A text's colour put in its raster's pixels (white, its coverage in alpha), so that a copy
// of it blends without a colour modulation, several times cheaper in software.
void tint(SDL_Surface* s, Color ink) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(s) != 0) {
    SDL_SetSurfaceColorMod(s, ink.r, ink.g, ink.b);  // the texture made from it keeps it
    return;
  }
  const uint32_t rgb = (uint32_t{ink.r} << 16) | (uint32_t{ink.g} << 8) | ink.b;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                            static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = (row[x] & 0xff000000u) | rgb;
  }
  SDL_UnlockSurface(s);
}

// Whether every pixel of a rounded box's raster `cap` or more from each edge is `fill`, opaque.
bool solid_middle(const SDL_Surface* s, int cap, Color fill) {
  if (fill.a != 255 || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 2 * cap ||
      s->h <= 2 * cap)
    return false;
  const uint32_t solid = 0xff000000u | (uint32_t{fill.r} << 16) | (uint32_t{fill.g} << 8) | fill.b;
  for (int y = cap; y < s->h - cap; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                         static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = cap; x < s->w - cap; ++x)
      if (row[x] != solid) return false;
  }
  return true;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, ImageCache& images, FontRegistry& fonts)
    : renderer_(renderer), images_(images), fonts_(fonts) {}

SdlPainter::~SdlPainter() {
  for (auto& [k, c] : texts_) SDL_DestroyTexture(c.texture);
  for (auto& [k, c] : rounds_) SDL_DestroyTexture(c.texture);
}

SdlPainter::PixelRect SdlPainter::to_pixels(const RectF& r) const {
  const float s = metrics_.scale;
  int x0 = static_cast<int>(std::lround((r.x + metrics_.ox) * s));
  int y0 = static_cast<int>(std::lround((r.y + metrics_.oy) * s));
  int x1 = static_cast<int>(std::lround((r.x + r.w + metrics_.ox) * s));
  int y1 = static_cast<int>(std::lround((r.y + r.h + metrics_.oy) * s));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool SdlPainter::visible(const PixelRect& p, int margin) const {
  const PixelRect& area = clips_.empty() ? output_ : clips_.back();
  if (area.w <= 0 || area.h <= 0) return false;
  return p.x - margin < area.x + area.w && area.x < p.x + p.w + margin &&
         p.y - margin < area.y + area.h && area.y < p.y + p.h + margin;
}

SDL_Rect SdlPainter::area_pixels(const RectF& area) const {
  // A pixel more on each side: edges are rounded to whole pixels.
  const PixelRect p = to_pixels(area);
  const int x0 = std::max(p.x - 1, 0), y0 = std::max(p.y - 1, 0);
  const int x1 = std::min(p.x + p.w + 1, metrics_.pixel_w);
  const int y1 = std::min(p.y + p.h + 1, metrics_.pixel_h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlPainter::begin_frame(Color bg, const RectF* area) {
  clips_.clear();
  base_clips_ = 0;
  draws_ = 0;
  last_picture_ = {};
  last_fill_ = {};
  output_ = {};
  if (SDL_GetRendererOutputSize(renderer_, &output_.w, &output_.h) != 0) {
    output_ = {0, 0, 1 << 30, 1 << 30};  // unknown: skip nothing for it
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  if (area) {
    const SDL_Rect pixels = area_pixels(*area);
    clips_.push_back({pixels.x, pixels.y, pixels.w, pixels.h});
    base_clips_ = 1;
    apply_clip();
    frame_area_ = clips_[0];
    SDL_Rect r{clips_[0].x, clips_[0].y, clips_[0].w, clips_[0].h};
    SDL_RenderFillRect(renderer_, &r);
  } else {
    frame_area_ = output_;
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Rect SdlPainter::frame_pixels() const {
  return {frame_area_.x, frame_area_.y, frame_area_.w, frame_area_.h};
}

void SdlPainter::end_frame() {
  if (cache_bytes_ > kCacheBudgetBytes) trim_cache(kCacheBudgetBytes);
  ++frame_;
  images_.end_frame();
}

void SdlPainter::drop_texts() {
  for (auto& [key, c] : texts_) {
    cache_bytes_ -= c.bytes;
    SDL_DestroyTexture(c.texture);
  }
  texts_.clear();
}

void SdlPainter::trim_cache(size_t budget) {
  // Least recently drawn first; what the frame just painted drew stays, whatever it costs.
  std::vector<std::pair<uint64_t, size_t>> unused;  // frame last drawn, bytes
  auto collect = [&](const auto& map) {
    for (const auto& [key, c] : map)
      if (c.last_used < frame_) unused.emplace_back(c.last_used, c.bytes);
  };
  collect(texts_);
  collect(rounds_);
  const uint64_t oldest_kept = oldest_kept_frame(std::move(unused), cache_bytes_, budget);
  auto drop = [&](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (it->second.last_used < oldest_kept) {
        cache_bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  drop(texts_);
  drop(rounds_);
}

void SdlPainter::apply_clip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const PixelRect& c = clips_.back();
  SDL_Rect r{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::push_clip(const RectF& rect) {
  PixelRect p = to_pixels(rect);
  if (!clips_.empty()) p = intersect(p, clips_.back());
  clips_.push_back(p);
  apply_clip();
}

void SdlPainter::pop_clip() {
  if (clips_.size() > base_clips_) clips_.pop_back();
  apply_clip();
}

SdlPainter::Cached SdlPainter::to_texture(SDL_Surface* surf) {
  Cached c;
  c.texture = SDL_CreateTextureFromSurface(renderer_, surf);
  c.w = surf->w;
  c.h = surf->h;
  c.bytes = static_cast<size_t>(surf->w) * static_cast<size_t>(surf->h) * 4;
  SDL_FreeSurface(surf);
  if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  return c;
}

void SdlPainter::fill_rect(const RectF& r, Color color, float alpha) {
  PixelRect p = to_pixels(r);
  uint8_t a = mul_alpha(color.a, alpha);
  if (p.w == 0 || p.h == 0 || a == 0 || !visible(p) || !count_draw()) return;
  if (note_pictures_)
    last_fill_ = {intersect(p, clips_.empty() ? output_ : clips_.back()),
                  (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b, a, draws_ - 1};
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, a);
  SDL_Rect rect{p.x, p.y, p.w, p.h};
  // Opaque: a plain fill, many times cheaper than a blended one in software.
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &rect);
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::placeholder(const PixelRect& p, float alpha) {
  // Loud on purpose: a missing image must be seen in a screenshot. (Its caller counted it.)
  uint8_t a = mul_alpha(255, alpha);
  SDL_SetRenderDrawColor(renderer_, 255, 0, 255, a);
  SDL_Rect rect{p.x, p.y, p.w, p.h};
  SDL_RenderFillRect(renderer_, &rect);
  SDL_SetRenderDrawColor(renderer_, 40, 0, 40, a);
  SDL_RenderDrawRect(renderer_, &rect);
  SDL_RenderDrawLine(renderer_, p.x, p.y, p.x + p.w - 1, p.y + p.h - 1);
  SDL_RenderDrawLine(renderer_, p.x + p.w - 1, p.y, p.x, p.y + p.h - 1);
}

std::optional<SdlPainter::PixelRect> SdlPainter::picture_pixels(std::string_view name,
                                                                const RectF& r, float alpha,
                                                                ImageCache::PixelSize& own) {
  // Culled before its size is looked up: a partial frame passes over every picture on screen.
  if (alpha <= 0 || !visible(to_pixels(r), 1)) return std::nullopt;
  own = images_.pixel_size(name);
  PixelRect p = to_pixels(r);
  // Rounding both edges makes a picture a pixel shorter or longer by where it stands (a 640 x 88
  // header came out 640 x 87 at 1.993 pixels a unit), and the copy then resamples all of it.
  // Within a pixel of its own size it keeps that size from its rounded corner: sharp, copied
  // 1:1, the same size wherever it stands. Its far edge moves a pixel at most, which the
  // repainted area's margin covers.
  if (own.w > 0 && std::abs(p.w - own.w) <= 1) p.w = own.w;
  if (own.h > 0 && std::abs(p.h - own.h) <= 1) p.h = own.h;
  if (p.w == 0 || p.h == 0 || !visible(p)) return std::nullopt;
  return p;
}

void SdlPainter::image(std::string_view name, const RectF& r, float alpha) {
  ImageCache::PixelSize own;
  const std::optional<PixelRect> box = picture_pixels(name, r, alpha, own);
  if (!box) return;
  const PixelRect& p = *box;
  if (!count_draw()) return;
  // Scaled once at its drawn size even where a clip cuts it (a list scrolled under its edge):
  // the clip only limits what is copied.
  const uint8_t a = mul_alpha(255, alpha);
  const ImageCache::Picture picture = images_.picture(renderer_, name, p.w, p.h, a);
  if (!picture.texture) {
    placeholder(p, alpha);
    return;
  }
  // An opaque picture at full opacity is a plain copy, several times cheaper than a blend.
  SDL_SetTextureBlendMode(picture.texture,
                          picture.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(picture.texture, picture.dimmed ? 255 : a);
  if (a < 255 && !picture.dimmed && p.w == own.w && p.h == own.h &&
      fading_band(name, p, a, picture.texture))
    return;
  SDL_Rect dst{p.x, p.y, p.w, p.h};
  int tw = 0, th = 0;
  const bool one_to_one =
      SDL_QueryTexture(picture.texture, nullptr, nullptr, &tw, &th) == 0 && tw == p.w && th == p.h;
  if (!one_to_one) ++scaled_copies_;
  note_picture(name, picture.texture, p, a, one_to_one && !picture.dimmed);
  SDL_RenderCopy(renderer_, picture.texture, nullptr, &dst);
}

bool SdlPainter::fading_band(std::string_view name, const PixelRect& p, uint8_t alpha,
                             SDL_Texture* picture) {
  const ImageCache::Band band = images_.opaque_band(renderer_, name);
  if (!band.texture) return false;
  // After the band, whose making resets them.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(picture, alpha);
  note_picture(name, picture, p, alpha, true, band.x, band.w);
  // Its sides keep their transparency, copied from the picture; the band between them, most
  // of it, is blended by the renderer's fast path for a picture without an alpha channel.
  const SDL_Rect sides[] = {{0, 0, band.x, p.h}, {band.x + band.w, 0, p.w - band.x - band.w, p.h}};
  for (const SDL_Rect& src : sides) {
    if (src.w <= 0) continue;
    const SDL_Rect dst{p.x + src.x, p.y, src.w, p.h};
    SDL_RenderCopy(renderer_, picture, &src, &dst);
  }
  SDL_SetTextureBlendMode(band.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(band.texture, alpha);
  const SDL_Rect dst{p.x + band.x, p.y, band.w, p.h};
  SDL_RenderCopy(renderer_, band.texture, nullptr, &dst);
  return true;
}

void SdlPainter::note_picture(std::string_view name, SDL_Texture* texture, const PixelRect& p,
                              uint8_t alpha, bool exact, int band_x, int band_w) {
  if (!note_pictures_) return;
  last_picture_ = {std::string(name), texture, p, clips_.empty() ? output_ : clips_.back(),
                   band_x,             band_w,  alpha, exact, draws_ - 1};
}

void SdlPainter::image_keep_centre(std::string_view name, const RectF& r, float alpha) {
  ImageCache::PixelSize own;
  const std::optional<PixelRect> box = picture_pixels(name, r, alpha, own);
  if (!box) return;
  const PixelRect& p = *box;
  const int tw = own.w, th = own.h;
  // Each end is a square of the picture's height (it holds a rounded end whole); the
  // column just inside each end is what widens.
  const int cap = th;
  const double k = th > 0 ? static_cast<double>(p.h) / th : 0;
  const int end_w = static_cast<int>(std::lround(cap * k));
  const int mid_w = static_cast<int>(std::lround((tw - 2 * cap) * k));
  const int spare = p.w - 2 * end_w - mid_w;
  if (th == 0 || tw <= 2 * cap + 2 || spare <= 0) {
    image(name, r, alpha);
    return;
  }
  if (!count_draw()) return;
  const int left_fill = spare / 2, right_fill = spare - left_fill;
  const std::vector<ImageCache::Span> spans = {{0, cap, end_w},
                                               {cap, 1, left_fill},
                                               {cap, tw - 2 * cap, mid_w},
                                               {tw - cap - 1, 1, right_fill},
                                               {tw - cap, cap, end_w}};
  const uint8_t a = mul_alpha(255, alpha);
  // The widened pill is stretched once into a copy of its drawn size, ends and all, and copied
  // 1:1 from then on, also where the screen's edge cuts it: a pulsing pill repaints at every
  // step.
  if (SDL_Texture* pill = images_.strip(renderer_, name, spans, p.h)) {
    SDL_SetTextureBlendMode(pill, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(pill, a);
    note_picture(name, pill, p, a, true);
    const SDL_Rect dst{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(renderer_, pill, nullptr, &dst);
    return;
  }
  // No copy could be made (a renderer that cannot draw into a texture): stretched by the copies.
  SDL_Texture* tex = images_.texture(renderer_, name);
  if (!tex) {
    placeholder(p, alpha);
    return;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(tex, a);
  note_picture(name, tex, p, a, false);
  int x = p.x;
  for (const ImageCache::Span& span : spans) {
    const SDL_Rect src{span.src_x, 0, span.src_w, th};
    const SDL_Rect dst{x, p.y, span.dst_w, p.h};
    x += span.dst_w;
    if (span.dst_w <= 0) continue;
    if (span.dst_w != span.src_w || p.h != th) ++scaled_copies_;
    SDL_RenderCopy(renderer_, tex, &src, &dst);
  }
}

void SdlPainter::text(std::string_view str, const TextStyle& style, const RectF& r, float alpha) {
  if (str.empty() || alpha <= 0) return;
  const float s = metrics_.scale;
  int px = text_pixel_size(style.size, s);
  // The measured box may differ from the raster by a glyph's overhang: a margin of the
  // font size keeps a text at the clip's edge.
  const PixelRect box = to_pixels(r);
  if (!visible(box, px)) return;
  int wrap =
      style.wrap && style.box_width > 0 ? static_cast<int>(std::floor(style.box_width * s)) : 0;
  const Color ink{style.color.r, style.color.g, style.color.b, 255};
  TextKey key{std::string(style.font), px, std::string(str), wrap,
              wrap ? static_cast<int>(style.align) : 0, pack(ink)};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    SDL_Surface* surf = render_text_surface(fonts_, str, style, s);
    if (!surf) return;
    ++text_renders_;
    tint(surf, ink);
    const Cached c = to_texture(surf);
    if (!c.texture) return;
    it = texts_.emplace(std::move(key), c).first;
    cache_bytes_ += c.bytes;
  }
  Cached& c = it->second;
  c.last_used = frame_;
  int x = box.x;
  if (style.box_width > 0) {
    if (style.align == TextAlign::center)
      x += (box.w - c.w) / 2;
    else if (style.align == TextAlign::right)
      x += box.w - c.w;
  }
  if (!count_draw()) return;
  SDL_SetTextureAlphaMod(c.texture, mul_alpha(style.color.a, alpha));
  SDL_Rect dst{x, box.y, c.w, c.h};
  SDL_RenderCopy(renderer_, c.texture, nullptr, &dst);
}

void SdlPainter::round_rect(const RectF& r, float radius, Color fill, Color stroke,
                            float stroke_width, float alpha) {
  if (alpha <= 0) return;
  PixelRect p = to_pixels(r);
  if (p.w == 0 || p.h == 0 || !visible(p)) return;
  const float s = metrics_.scale;
  int rq = static_cast<int>(std::lround(std::max(radius, 0.f) * s * 4));
  int sq = static_cast<int>(std::lround(std::max(stroke_width, 0.f) * s * 4));
  // Nine-slice: beyond a pixel past the corner's radius (and stroke) every row and column of
  // a rounded box is the same, so only a box a little larger than its corners is rasterised
  // and cached, and its middle is repeated to fill the box. The pieces are copied unscaled
  // (a scaled copy blends with other rounding), so the box comes out pixel for pixel as a
  // whole raster would, and the cache holds small textures whatever the boxes' sizes.
  const float radius_px =
      std::min(static_cast<float>(rq) / 4, static_cast<float>(std::min(p.w, p.h)) / 2);
  const float stroke_px = static_cast<float>(sq) / 4;
  const int cap = static_cast<int>(std::ceil(std::max(radius_px, stroke_px))) + 1;
  static constexpr int kMiddle = 64;
  const int sw = p.w > 2 * cap + kMiddle ? 2 * cap + kMiddle : p.w;
  const int sh = p.h > 2 * cap + kMiddle ? 2 * cap + kMiddle : p.h;
  RoundKey key{sw, sh, rq, pack(fill), pack(stroke), sq};
  auto it = rounds_.find(key);
  if (it == rounds_.end()) {
    SDL_Surface* surf = rasterise_round_rect(sw, sh, radius_px, fill, stroke, stroke_px);
    if (!surf) return;
    const bool solid = solid_middle(surf, cap, fill);
    Cached c = to_texture(surf);
    c.solid_middle = solid;
    if (!c.texture) return;
    it = rounds_.emplace(key, c).first;
    cache_bytes_ += c.bytes;
  }
  it->second.last_used = frame_;
  if (!count_draw()) return;
  SDL_Texture* tex = it->second.texture;
  SDL_SetTextureAlphaMod(tex, mul_alpha(255, alpha));
  // One axis: the source and box spans, the middle one repeated in pieces of up to kMiddle.
  // Walked as they come, so a box costs no allocation in a frame.
  struct Span {
    int src, dst, len;
  };
  const auto for_each_span = [cap](int small, int big, int origin, const auto& fn) {
    if (small == big) {
      fn(Span{0, origin, big});
      return;
    }
    fn(Span{0, origin, cap});
    for (int d = cap; d < big - cap; d += kMiddle)
      fn(Span{cap, origin + d, std::min(kMiddle, big - cap - d)});
    fn(Span{small - cap, origin + big - cap, cap});
  };
  // An opaque middle is one unblended fill instead of its tiles, the same pixels several times
  // cheaper (the panels of a screen are mostly middle).
  const bool fill_middle = it->second.solid_middle && sw != p.w && sh != p.h &&
                           mul_alpha(fill.a, alpha) == 255;
  if (fill_middle) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, 255);
    const SDL_Rect middle{p.x + cap, p.y + cap, p.w - 2 * cap, p.h - 2 * cap};
    SDL_RenderFillRect(renderer_, &middle);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  for_each_span(sh, p.h, p.y, [&](const Span& y) {
    for_each_span(sw, p.w, p.x, [&](const Span& x) {
      if (fill_middle && x.src == cap && y.src == cap) return;
      SDL_Rect src{x.src, y.src, x.len, y.len};
      SDL_Rect dst{x.dst, y.dst, x.len, y.len};
      SDL_RenderCopy(renderer_, tex, &src, &dst);
    });
  });
}

}  // namespace lumora::platform
