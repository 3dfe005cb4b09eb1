#pragma once

#include <string>
#include <string_view>

#include "platform/display/geometry.h"
#include "platform/display/painter.h"

struct SDL_Surface;

namespace lumora::platform {

class FontRegistry;

// Texts are laid out at the pixel size they are drawn at (font size × scale), so what
// is measured is what is drawn.
int text_pixel_size(float size, float scale);
// Size in content units.
Vec2 measure_text(FontRegistry& fonts, std::string_view text, const TextStyle& style, float scale);
// The longest start of `text` (whole UTF-8 characters) that fits `max_width` content units
// with "…" after it; the text itself when it fits whole.
std::string elide_to_width(FontRegistry& fonts, std::string_view text, const TextStyle& style,
                           float scale, float max_width);
// White text with coverage in alpha (the painter tints it); null for an empty text or
// no font. The caller frees it.
SDL_Surface* render_text_surface(FontRegistry& fonts, std::string_view text,
                                 const TextStyle& style, float scale);

}  // namespace lumora::platform
