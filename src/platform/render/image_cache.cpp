#include "platform/render/image_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <utility>

#include "log/log.h"
#include "platform/files/files.h"
#include "platform/render/png_file.h"
#include "platform/render/texture_budget.h"

namespace lumora::platform {

ImageCache::ImageCache(const Files& files) : files_(files) {}

ImageCache::~ImageCache() { clear(); }

void ImageCache::clear() {
  for (auto& [name, e] : entries_) {
    if (e.surface) SDL_FreeSurface(e.surface);
    drop_texture(e);
    while (!e.scaled.empty()) drop_scaled(e, e.scaled.size() - 1);
  }
  entries_.clear();
}

void ImageCache::drop_texture(Entry& e) {
  if (!e.texture) return;
  SDL_DestroyTexture(e.texture);
  e.texture = nullptr;
  texture_bytes_ -= e.bytes;
  e.bytes = 0;
}

void ImageCache::drop_scaled(Entry& e, size_t i) {
  SDL_DestroyTexture(e.scaled[i].texture);
  texture_bytes_ -= e.scaled[i].bytes;
  e.scaled.erase(e.scaled.begin() + static_cast<std::ptrdiff_t>(i));
}

void ImageCache::frame_without_painting() { ++frame_; }

void ImageCache::end_frame() {
  for (auto& [name, e] : entries_) {
    if (!e.drop_after_frame) continue;
    e.drop_after_frame = false;
    if (e.native_frame != frame_ + 1) drop_texture(e);
  }
  if (texture_bytes_ > kBudgetBytes) {
    std::vector<std::pair<uint64_t, size_t>> unused;  // frame last drawn, bytes
    for (const auto& [name, e] : entries_) {
      if (e.texture && e.last_used < frame_) unused.emplace_back(e.last_used, e.bytes);
      for (const Scaled& c : e.scaled)
        if (c.last_used < frame_) unused.emplace_back(c.last_used, c.bytes);
    }
    const uint64_t oldest_kept =
        oldest_kept_frame(std::move(unused), texture_bytes_, kBudgetBytes);
    for (auto& [name, e] : entries_) {
      if (e.texture && e.last_used < oldest_kept) drop_texture(e);
      for (size_t i = e.scaled.size(); i-- > 0;)
        if (e.scaled[i].last_used < oldest_kept) drop_scaled(e, i);
    }
  }
  ++frame_;
}

int ImageCache::variant_factor(float s) { return s >= 3.f ? 4 : s >= 1.5f ? 2 : 1; }

std::array<int, 3> ImageCache::variant_order(float s) {
  switch (variant_factor(s)) {
    case 4: return {4, 2, 1};
    case 2: return {2, 1, 4};
    default: return {1, 2, 4};
  }
}

std::string ImageCache::variant_name(std::string_view name, int factor) {
  std::string n(name);
  if (factor <= 1) return n;
  size_t slash = n.find_last_of('/');
  size_t dot = n.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = n.size();
  return n.substr(0, dot) + "@" + std::to_string(factor) + "x" + n.substr(dot);
}

void ImageCache::set_scale(float pixels_per_unit) {
  if (variant_factor(pixels_per_unit) != variant_factor(scale_)) clear();
  scale_ = pixels_per_unit;
}

namespace {

// A PNG's pixel size from its header (signature, then IHDR: width and height big-endian);
// false when the file is not a PNG or is cut short.
bool png_size(const std::filesystem::path& path, int& w, int& h) {
  unsigned char head[24];
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) return false;
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n != sizeof head || std::memcmp(head, kSignature, 8) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0)
    return false;
  auto be32 = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
           (uint32_t{head[at + 2]} << 8) | uint32_t{head[at + 3]};
  };
  const uint32_t pw = be32(16), ph = be32(20);
  if (pw == 0 || ph == 0 || pw > (1u << 16) || ph > (1u << 16)) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

}  // namespace

ImageCache::Entry& ImageCache::load(std::string_view name) {
  auto it = entries_.find(name);
  if (it != entries_.end()) return it->second;
  Entry e;
  e.missing = true;
  if (Files::safe_relative(name)) {
    for (int f : variant_order(scale_)) {
      auto path = files_.resource(variant_name(name, f));
      std::error_code ec;
      if (!path || !std::filesystem::is_regular_file(*path, ec)) continue;
      int w = 0, h = 0;
      if (!png_size(*path, w, h)) {
        // Not a sound PNG header: decode it now to know it (and its size) at all.
        std::string error;
        SDL_Surface* s = load_png(path->string(), error);
        if (!s) {
          log_error("image cannot be read: " + path->string() + ": " + error);
          continue;
        }
        e.surface = s;
        w = s->w;
        h = s->h;
      }
      e.path = path->string();
      e.factor = f;
      e.size = {static_cast<float>(w) / static_cast<float>(f),
                static_cast<float>(h) / static_cast<float>(f)};
      e.missing = false;
      break;
    }
  }
  if (e.missing && logged_missing_.insert(std::string(name)).second)
    log_error("image not found: " + std::string(name));
  return entries_.emplace(std::string(name), e).first->second;
}

std::vector<std::string> ImageCache::resource_images() const {
  std::set<std::string> names;
  std::error_code ec;
  const std::filesystem::path& root = files_.resources();
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
    std::string rel = it->path().lexically_relative(root).generic_string();
    for (const char* v : {"@2x.png", "@4x.png"})
      if (rel.size() > 7 && rel.compare(rel.size() - 7, 7, v) == 0) rel.replace(rel.size() - 7, 7, ".png");
    names.insert(std::move(rel));
  }
  return {names.begin(), names.end()};
}

Vec2 ImageCache::logical_size(std::string_view name) {
  Entry& e = load(name);
  return e.missing ? Vec2{0, 0} : e.size;
}

ImageCache::PixelSize ImageCache::pixel_size(std::string_view name) {
  const Entry& e = load(name);
  if (e.missing) return {};
  if (e.texture) return {e.pixel_w, e.pixel_h};
  return {static_cast<int>(std::lround(e.size.x * static_cast<float>(e.factor))),
          static_cast<int>(std::lround(e.size.y * static_cast<float>(e.factor)))};
}

bool ImageCache::exists(std::string_view name) { return !load(name).missing; }

SDL_Texture* ImageCache::texture(SDL_Renderer* renderer, std::string_view name) {
  Entry& e = load(name);
  return e.missing ? nullptr : decoded(renderer, name, e);
}

ImageCache::Ahead ImageCache::decode_ahead(SDL_Renderer* renderer, std::string_view name) {
  Entry& e = load(name);
  if (e.missing || (e.renderer == renderer && (e.texture || !e.scaled.empty())))
    return Ahead::not_needed;
  // Only what fits: past the budget the next frame would drop what was decoded ahead, all of
  // it at once (it was all last used in the same frame).
  const auto pixels = [&](float units) {
    return static_cast<size_t>(std::lround(units * static_cast<float>(e.factor)));
  };
  if (texture_bytes_ + pixels(e.size.x) * pixels(e.size.y) * 4 > kBudgetBytes)
    return Ahead::no_room;
  return decoded(renderer, name, e) ? Ahead::decoded : Ahead::not_needed;
}

ImageCache::Picture ImageCache::picture(SDL_Renderer* renderer, std::string_view name, int w,
                                        int h, int alpha) {
  Entry& e = load(name);
  if (e.missing) return {};
  const auto kept = [&](int a) -> SDL_Texture* {
    if (e.renderer != renderer) return nullptr;
    for (Scaled& c : e.scaled) {
      if (c.kind == Scaled::Kind::whole && c.w == w && c.h == h && c.alpha == a) {
        c.last_used = frame_;
        return c.texture;
      }
    }
    return nullptr;
  };
  if (w > 0 && h > 0 && alpha < 255) {
    if (SDL_Texture* dimmed = kept(alpha)) return {dimmed, false, true};
    // In this frame or the one before: a pulse, back at an opacity it had a cycle ago (or when
    // a step was last painted), is no steady one.
    const bool again = e.asked_w == w && e.asked_h == h && e.asked_alpha == alpha &&
                       e.asked_frame + 1 >= frame_;
    e.asked_w = w;
    e.asked_h = h;
    e.asked_alpha = alpha;
    e.asked_frame = frame_;
    if (again && decoded(renderer, name, e)) {
      if (SDL_Texture* dimmed = scaled(renderer, e, w, h, alpha)) return {dimmed, false, true};
    }
    // Asked once so far: modulated (and scaled) by the copy, with no copy made for a picture
    // that may not be asked for at this opacity again.
    if (SDL_Texture* copy = kept(255)) return {copy, e.opaque};
    return native(renderer, name, e);
  }
  if (SDL_Texture* copy = kept(255)) return {copy, e.opaque};
  if (!decoded(renderer, name, e)) return {};
  if ((w == e.pixel_w && h == e.pixel_h) || w <= 0 || h <= 0) return native(renderer, name, e);
  if (SDL_Texture* copy = scaled(renderer, e, w, h, 255)) return {copy, e.opaque};
  return native(renderer, name, e);
}

ImageCache::Picture ImageCache::native(SDL_Renderer* renderer, std::string_view name, Entry& e) {
  SDL_Texture* tex = decoded(renderer, name, e);
  if (tex) e.native_frame = frame_ + 1;
  return {tex, tex && e.opaque};
}

namespace {

// The columns around the middle that are opaque in every row, as [x0, x1): the whole width for
// a picture without transparency. Each row is walked only within the band found so far.
std::pair<int, int> opaque_columns(const SDL_Surface* s) {
  if (!s->format->Amask) return {0, s->w};
  if (s->format->format != SDL_PIXELFORMAT_RGBA32 || s->w <= 0) return {0, 0};
  const int mid = s->w / 2;
  int x0 = 0, x1 = s->w;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    const auto opaque = [row](int x) { return row[x * 4 + 3] == 255; };
    if (!opaque(mid)) return {0, 0};
    int l = mid, r = mid + 1;
    while (l > x0 && opaque(l - 1)) --l;
    while (r < x1 && opaque(r)) ++r;
    x0 = l;
    x1 = r;
  }
  return {x0, x1};
}

}  // namespace

SDL_Texture* ImageCache::decoded(SDL_Renderer* renderer, std::string_view name, Entry& e) {
  e.last_used = frame_;
  if (e.texture && e.renderer == renderer) return e.texture;
  drop_texture(e);
  if (e.renderer != renderer)
    while (!e.scaled.empty()) drop_scaled(e, e.scaled.size() - 1);
  if (!e.surface) {
    // First drawn (or made for another renderer before): decode the file now.
    std::string error;
    e.surface = load_png(e.path, error);
    ++decodes_;
    // A file that does not decode: the variants after it, as when it is missing.
    const std::array<int, 3> order = variant_order(scale_);
    const auto* next = std::find(order.begin(), order.end(), e.factor);
    for (int f : std::span(next == order.end() ? next : next + 1, order.end())) {
      if (e.surface) break;
      log_error("image cannot be read: " + e.path + ": " + error);
      auto path = files_.resource(variant_name(name, f));
      std::error_code ec;
      if (!path || !std::filesystem::is_regular_file(*path, ec)) continue;
      e.path = path->string();
      e.factor = f;
      e.surface = load_png(e.path, error);
    }
    if (!e.surface) {
      log_error("image cannot be read: " + e.path + ": " + error);
      e.missing = true;  // drawn as the placeholder from now on
      return nullptr;
    }
  }
  e.texture = SDL_CreateTextureFromSurface(renderer, e.surface);
  if (!e.texture) {
    log_error("image texture failed: " + std::string(name) + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  e.renderer = renderer;
  e.pixel_w = e.surface->w;
  e.pixel_h = e.surface->h;
  const auto [band_x0, band_x1] = opaque_columns(e.surface);
  e.opaque = band_x0 == 0 && band_x1 == e.surface->w;
  e.band_x = band_x0;
  e.band_w = band_x1 - band_x0;
  e.bytes = static_cast<size_t>(e.surface->w) * static_cast<size_t>(e.surface->h) * 4;
  texture_bytes_ += e.bytes;
  SDL_FreeSurface(e.surface);
  e.surface = nullptr;
  return e.texture;
}

SDL_Texture* ImageCache::strip(SDL_Renderer* renderer, std::string_view name,
                               const std::vector<Span>& spans, int h) {
  Entry& e = load(name);
  if (e.missing || h <= 0) return nullptr;
  int w = 0;
  for (const Span& s : spans) w += s.dst_w;
  if (w <= 0) return nullptr;
  if (e.renderer == renderer)
    for (Scaled& c : e.scaled)
      if (c.kind == Scaled::Kind::strip && c.w == w && c.h == h) {
        c.last_used = frame_;
        return c.texture;
      }
  if (!decoded(renderer, name, e)) return nullptr;
  return scaled(renderer, e, w, h, 255, &spans, Scaled::Kind::strip);
}

ImageCache::Band ImageCache::opaque_band(SDL_Renderer* renderer, std::string_view name) {
  Entry& e = load(name);
  if (e.missing || !decoded(renderer, name, e) || e.band_w * 4 < e.pixel_w * 3) return {};
  for (Scaled& c : e.scaled)
    if (c.kind == Scaled::Kind::band) {
      c.last_used = frame_;
      return {c.texture, e.band_x, e.band_w};
    }
  const std::vector<Span> band = {{e.band_x, e.band_w, e.band_w}};
  SDL_Texture* copy = scaled(renderer, e, e.band_w, e.pixel_h, 255, &band, Scaled::Kind::band);
  return copy ? Band{copy, e.band_x, e.band_w} : Band{};
}

SDL_Texture* ImageCache::scaled(SDL_Renderer* renderer, Entry& e, int w, int h, int alpha,
                                const std::vector<Span>* spans, Scaled::Kind kind) {
  // A picture whose size moves every frame (a zoom) would make a copy a frame: past a few
  // copies, the least recently drawn goes first; when every copy is in this frame, the
  // decoded texture is scaled by the copy, as without a cache.
  static constexpr size_t kMaxSizes = 4;
  if (e.scaled.size() >= kMaxSizes) {
    size_t oldest = 0;
    for (size_t i = 1; i < e.scaled.size(); ++i)
      if (e.scaled[i].last_used < e.scaled[oldest].last_used) oldest = i;
    if (e.scaled[oldest].last_used == frame_) return nullptr;
    drop_scaled(e, oldest);
  }
  if (!SDL_RenderTargetSupported(renderer)) return nullptr;
  Uint32 format = 0;
  if (SDL_QueryTexture(e.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  // Without an alpha channel, the renderer blends it at an opacity with its fast path.
  if (kind == Scaled::Kind::band) format = SDL_PIXELFORMAT_RGB888;
  SDL_Texture* copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  // The renderer's own scaled (and dimmed) copy, once, unblended: the same pixels a scaled,
  // modulated copy of each frame would have blended onto the screen.
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  bool made = SDL_SetRenderTarget(renderer, copy) == 0;
  if (made) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(e.texture, static_cast<Uint8>(alpha));
    SDL_SetTextureColorMod(e.texture, 255, 255, 255);
    if (!spans) {
      made = SDL_RenderCopy(renderer, e.texture, nullptr, nullptr) == 0;
    } else {
      int x = 0;
      for (const Span& span : *spans) {
        const SDL_Rect src{span.src_x, 0, span.src_w, e.pixel_h};
        const SDL_Rect dst{x, 0, span.dst_w, h};
        if (span.dst_w > 0) made = made && SDL_RenderCopy(renderer, e.texture, &src, &dst) == 0;
        x += span.dst_w;
      }
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(e.texture, 255);
  }
  if (SDL_SetRenderTarget(renderer, target) != 0 || !made) {
    SDL_SetRenderTarget(renderer, target);
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
  Scaled c{copy, w, h, alpha, static_cast<size_t>(w) * static_cast<size_t>(h) * 4, frame_, kind};
  texture_bytes_ += c.bytes;
  e.scaled.push_back(c);
  ++scaled_made_;
  // The decoded texture goes unless the frame draws it too: a screen of copies would otherwise
  // hold twice its pictures' pixels, and push other screens' out. While the budget has room it
  // stays to the end of the frame, which may ask for the picture at another size (a ball a
  // pixel wider at another place) and would decode it again. A strip's or band's picture keeps
  // it: the ends are drawn from it.
  if (!spans && texture_bytes_ <= kBudgetBytes)
    e.drop_after_frame = true;
  else if (!spans && e.native_frame != frame_ + 1)
    drop_texture(e);
  return copy;
}

}  // namespace lumora::platform
