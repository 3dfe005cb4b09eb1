// A pulsing picture's steps without painting: once what lies under it and its own pixels are
// kept, each step is one blend of the two over its area, checked against painting at each new
// opacity before it is trusted.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/fade_blend.h"
#include "platform/render/sdl_painter.h"

namespace lumora::platform {
namespace {

// A painted, checked step now and then, at the pace's 20 steps a second every two seconds: a
// field changed against the rules (no invalidate) shows within that, and the repaint stops.
constexpr int kRecheckEvery = 40;
// Steps land at real times, so nearly every one has an opacity of its own: once this many have
// matched painting, the blend is the renderer's and is trusted at the others (rechecked as
// above; one that differs is painted from then on).
constexpr size_t kChecksToTrust = 4;

// The opacity the painter copies `node`'s picture at.
uint8_t paint_alpha(const Node& node) {
  return static_cast<uint8_t>(std::lround(node.effective_alpha() * 255.f));
}

bool shows_children(const Node& node) {
  const auto* g = dynamic_cast<const Group*>(&node);
  return g && std::any_of(g->children().begin(), g->children().end(),
                          [](const auto& c) { return c->visible && c->alpha > 0; });
}

PixelBox box(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

uint32_t* row(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                     static_cast<ptrdiff_t>(y) * s->pitch) + x;
}

std::vector<uint32_t> read_area(SDL_Surface* s, const SDL_Rect& r) {
  std::vector<uint32_t> px(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
  for (int y = 0; y < r.h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * static_cast<size_t>(r.w), row(s, r.x, r.y + y),
                static_cast<size_t>(r.w) * 4);
  return px;
}

}  // namespace

SDL_Surface* Engine::drawn_surface() {
  if (canvas_) return nullptr;
  SDL_Surface* s = surface_ ? surface_ : window_ && present_area_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!s || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4 || s->format->Rmask != 0xff0000 ||
      s->format->Gmask != 0xff00 || s->format->Bmask != 0xff)
    return nullptr;
  return s;
}

bool Engine::repaint_fade(const RectF& area) {
  Node* node = damage_node_.get();
  SDL_Surface* target = node && !damage_mixed_ && !shows_children(*node) ? drawn_surface() : nullptr;
  const SDL_Rect r = painter_->area_pixels(area);
  if (!target || r.w <= 0 || r.h <= 0 || r.x + r.w > target->w || r.y + r.h > target->h) {
    fade_.drop();
    return false;
  }
  const uint8_t a = paint_alpha(*node);
  if (!fade_.holds(node, box(r), node->image())) {
    keep_fade(*node, area, r, a, target);
    return true;
  }
  if (fade_.refused || fade_.differs[a]) return false;
  // Full opacity is a plain copy to the renderer, not a blend: trusted only where checked.
  const bool trusted = fade_.checked[a] || (a < 255 && fade_.blends_checked() >= kChecksToTrust);
  if (trusted && ++fade_.since_check < kRecheckEvery) {
    SDL_RenderFlush(renderer_);
    fade_.pixels.blend(row(target, r.x, r.y), static_cast<size_t>(target->pitch / 4), a);
    images_.frame_without_painting();
    ++repainted_fades_;
    return true;
  }
  paint_frame(area);
  check_fade(a, target);
  return true;
}

void Engine::keep_fade(Node& node, const RectF& area, const SDL_Rect& r, uint8_t alpha,
                       SDL_Surface* target) {
  fade_.drop();
  fade_.node = node.ref();
  fade_.image = std::string(node.image());
  fade_.area = box(r);
  // The frame as it is, noting where the picture lands, what it is drawn from and what follows.
  painter_->note_pictures(true);
  paint_frame(area);
  painter_->note_pictures(false);
  const SdlPainter::DrawnPicture drawn = painter_->last_picture();
  const SdlPainter::DrawnFill fill = painter_->last_fill();
  const uint64_t draws = painter_->draws();
  // A picture copied 1:1 at the opacity its node has, drawn last or under one fill over the
  // whole area (a dialog's dim), is a blend of what lies under it and its pixels.
  std::optional<FadeArea::Over> over;
  bool blend = !fade_.image.empty() && drawn.exact && drawn.name == fade_.image &&
               drawn.alpha == alpha && drawn.draw + 1 <= draws;
  if (blend && drawn.draw + 1 != draws) {
    const PixelBox& f = fill.at;
    blend = drawn.draw + 2 == draws && fill.draw == drawn.draw + 1 && f.x <= r.x && f.y <= r.y &&
            f.x + f.w >= r.x + r.w && f.y + f.h >= r.y + r.h;
    over = FadeArea::Over{fill.rgb, fill.alpha};
  }
  // Its pixels before another frame can let its texture go.
  std::vector<uint32_t> picture =
      blend ? texture_pixels(drawn.texture, drawn.at.w, drawn.at.h) : std::vector<uint32_t>{};
  if (picture.empty()) {
    fade_.refused = true;
    return;
  }
  // What lies under it: the area painted up to it.
  painter_->limit_draws(drawn.draw);
  paint_frame(area);
  painter_->limit_draws(~uint64_t{0});
  SDL_RenderFlush(renderer_);
  std::vector<uint32_t> under = read_area(target, r);
  paint_frame(area);
  fade_.pixels = FadeArea(std::move(under), box(r), std::move(picture), drawn.at, drawn.clip,
                          drawn.band_x, drawn.band_w, over);
  check_fade(alpha, target);
}

void Engine::check_fade(uint8_t alpha, SDL_Surface* target) {
  SDL_RenderFlush(renderer_);
  const SDL_Rect r{fade_.area.x, fade_.area.y, fade_.area.w, fade_.area.h};
  std::vector<uint32_t> made(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
  fade_.pixels.blend(made.data(), static_cast<size_t>(r.w), alpha);
  const std::vector<uint32_t> painted = read_area(target, r);
  const bool same = std::equal(made.begin(), made.end(), painted.begin(), [](uint32_t m, uint32_t p) {
    return ((m ^ p) & 0xffffffu) == 0;
  });
  if (alpha == 255) {  // a plain copy, painted: it checks no blend
    (same ? fade_.checked : fade_.differs).set(alpha);
    return;
  }
  fade_.since_check = 0;
  if (same) {
    fade_.checked.set(alpha);
    return;
  }
  fade_.differs.set(alpha);
  // Trusted, and not now: what lies under it changed unannounced, or the renderer blends this
  // opacity its own way. Or it never matched (a renderer that blends otherwise): checking each
  // new opacity would cost more than painting.
  if (fade_.blends_checked() >= kChecksToTrust || fade_.blends_differing() >= kChecksToTrust) {
    log_debug("fade: " + fade_.image + " differs from its repaint at opacity " +
              std::to_string(alpha) + "; painted from now on");
    fade_.refused = true;
  }
}

std::vector<uint32_t> Engine::texture_pixels(SDL_Texture* texture, int w, int h) {
  std::vector<uint32_t> px;
  if (!texture || w <= 0 || h <= 0) return px;
  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return px;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, copy) == 0) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 mod = 255;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureAlphaMod(texture, &mod);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, 255);
    px.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_RenderCopy(renderer_, texture, nullptr, nullptr) != 0 ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0)
      px.clear();
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureAlphaMod(texture, mod);
  }
  SDL_SetRenderTarget(renderer_, target);
  SDL_DestroyTexture(copy);
  return px;
}

}  // namespace lumora::platform
