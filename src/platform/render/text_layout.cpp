#include "platform/render/text_layout.h"

#include <SDL_ttf.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/font_registry.h"

namespace lumora::platform {

int text_pixel_size(float size, float scale) {
  return std::max(1, static_cast<int>(std::lround(size * scale)));
}

static int wrap_pixels(const TextStyle& style, float scale) {
  return style.wrap && style.box_width > 0
             ? std::max(1, static_cast<int>(std::floor(style.box_width * scale)))
             : 0;
}

// What a text's layout depends on: its font, pixel size, wrap width and alignment, and itself.
static std::string layout_key(std::string_view text, const TextStyle& style, float scale,
                              std::string_view extra = {}) {
  std::string key;
  key.reserve(style.font.size() + text.size() + extra.size() + 16);
  key.append(style.font).push_back('\0');
  key.append(std::to_string(text_pixel_size(style.size, scale))).push_back('\0');
  key.append(std::to_string(wrap_pixels(style, scale)))
      .push_back(static_cast<char>('0' + static_cast<int>(style.align)));
  key.append(extra).push_back('\0');
  key.append(text);
  return key;
}

Vec2 measure_text(FontRegistry& fonts, std::string_view text, const TextStyle& style, float scale) {
  const int px = text_pixel_size(style.size, scale);
  std::string key = layout_key(text, style, scale);
  if (const Vec2* known = fonts.measured(key)) return {known->x / scale, known->y / scale};
  TTF_Font* font = fonts.get(style.font, px);
  if (!font || scale <= 0) return {0, 0};
  std::string s(text);
  int w = 0, h = TTF_FontHeight(font);
  if (wrap_pixels(style, scale) > 0 && !s.empty()) {
    if (SDL_Surface* surf = render_text_surface(fonts, text, style, scale)) {
      w = surf->w;
      h = surf->h;
      fonts.keep_raster(key, surf);  // the painter takes it when the text is first drawn
    }
  } else if (!s.empty()) {
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
  }
  fonts.remember_measure(std::move(key), {static_cast<float>(w), static_cast<float>(h)});
  return {static_cast<float>(w) / scale, static_cast<float>(h) / scale};
}

// The longest start of `text` with "…" after it that fits `limit` pixels in `font`.
static std::string elide_to_pixels(TTF_Font* font, std::string_view text, int limit) {
  const auto width_of = [font](const std::string& s) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
  };
  std::string candidate(text);
  if (width_of(candidate) <= limit) return candidate;
  // Character starts: a cut never splits a UTF-8 sequence.
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …
  // Widths grow with the prefix: the longest that fits is found in log(n) measures.
  size_t lo = 0, hi = starts.size();  // prefixes of `lo` characters fit, of `hi` do not
  while (hi - lo > 1) {
    const size_t mid = lo + (hi - lo) / 2;
    candidate.assign(text.substr(0, starts[mid])).append(kEllipsis);
    if (width_of(candidate) <= limit) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const size_t cut = lo < starts.size() ? starts[lo] : text.size();
  return std::string(text.substr(0, cut)).append(kEllipsis);
}

std::string elide_to_width(FontRegistry& fonts, std::string_view text, const TextStyle& style,
                           float scale, float max_width) {
  TTF_Font* font = fonts.get(style.font, text_pixel_size(style.size, scale));
  if (!font || scale <= 0 || text.empty()) return std::string(text);
  const int limit = static_cast<int>(std::floor(max_width * scale));
  // A row built again as it comes back into view cuts the same text to the same width.
  std::string key = layout_key(text, style, scale, std::to_string(limit));
  if (const std::string* known = fonts.elided(key)) return *known;
  std::string cut = elide_to_pixels(font, text, limit);
  fonts.remember_elided(std::move(key), cut);
  return cut;
}

SDL_Surface* render_text_surface(FontRegistry& fonts, std::string_view text,
                                 const TextStyle& style, float scale) {
  if (text.empty()) return nullptr;
  TTF_Font* font = fonts.get(style.font, text_pixel_size(style.size, scale));
  if (!font) return nullptr;
  std::string s(text);
  SDL_Color white{255, 255, 255, 255};
  int wrap = wrap_pixels(style, scale);
  if (wrap > 0) {
    if (SDL_Surface* measured = fonts.take_raster(layout_key(text, style, scale)))
      return measured;
    TTF_SetFontWrappedAlign(font, style.align == TextAlign::center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
    return TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white, static_cast<Uint32>(wrap));
  }
  return TTF_RenderUTF8_Blended(font, s.c_str(), white);
}

}  // namespace lumora::platform
