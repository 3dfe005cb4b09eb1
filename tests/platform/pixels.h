#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>

#include "platform/display/geometry.h"

namespace lumora::test {

// The colour of one pixel of a 32-bit surface (XRGB8888, ARGB8888...).
inline platform::Color pixel_at(SDL_Surface* s, int x, int y) {
  if (!s || s->format->BytesPerPixel != 4 || x < 0 || y < 0 || x >= s->w || y >= s->h)
    return {0, 0, 0, 0};
  auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
  uint8_t r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

// Writes a w x h PNG of one colour.
inline bool write_solid_png(const std::filesystem::path& file, int w, int h, platform::Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  std::filesystem::create_directories(file.parent_path());
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace lumora::test
