#pragma once
// PNG files to and from SDL surfaces, over libpng itself: the font library loads it anyway,
// so pictures add no library (and no image-format libraries) to start-up.

#include <string>

struct SDL_Surface;

namespace lumora::platform {

// The file's pixels: RGBA32 when it has any transparency, else RGB24 (8 bits a channel;
// palettes, greys and 16-bit channels expanded or narrowed to that). Null, with `error` set,
// when the file cannot be opened or is not a whole PNG. The caller frees the surface.
SDL_Surface* load_png(const std::string& path, std::string& error);

// Writes the surface as an 8-bit RGB PNG (RGBA when it has an alpha channel). False, with
// `error` set, when it cannot be written.
bool save_png(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace lumora::platform
