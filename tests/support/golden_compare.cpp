/*
 * Decides whether a screenshot matches its golden by comparing pixels within a tolerance, and
 * explains a mismatch in text and in a painted difference image. Both files are converted to one
 * 32-bit format, so the pixel loop can address bytes directly, and their sizes are checked before
 * it runs. The surface overload saves its picture and hands the path to the file overload, so both
 * kinds of screenshot take the same route. An empty string means success throughout.
 */
#include "support/golden_compare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace lumora::test {
namespace {

namespace fs = std::filesystem;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Null in gives null out, so a failed load surfaces at the caller's check. The conversion makes a
// new surface and leaves the source with its owner.
SurfacePtr xrgb(SDL_Surface* s) {
  return {s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_XRGB8888, 0) : nullptr, SDL_FreeSurface};
}

SurfacePtr load_xrgb(const fs::path& file) {
  SurfacePtr raw(IMG_Load(file.string().c_str()), SDL_FreeSurface);
  return xrgb(raw.get());
}

// Unset, empty and "0" mean compare. Anything else means update, even "no".
bool updating() {
  const char* v = std::getenv("LUMORA_UPDATE_GOLDENS");
  return v && *v && std::strcmp(v, "0") != 0;
}

// Rows are pitch bytes apart, which may be more than 4 * width because of padding.
uint8_t* pixel(SDL_Surface* s, int x, int y) {
  return static_cast<uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
}

struct Difference {
  long pixels = 0;
  int worst = 0;
  int left = 0, top = 0, right = -1, bottom = -1;  // the box around the differing pixels
};

// Counts the differing pixels and paints `diff` (a copy of the screenshot): differing
// pixels red, the rest faded to a light grey so the red stands out.
Difference compare(SDL_Surface* a, SDL_Surface* g, SDL_Surface* diff, int tolerance) {
  Difference d;
  // Left and top start past the far edge, right and bottom at -1, so the first differing pixel
  // sets all four sides.
  d.left = a->w;
  d.top = a->h;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      const uint8_t* pa = pixel(a, x, y);
      const uint8_t* pg = pixel(g, x, y);
      int worst = 0;
      // The fourth byte is unused in this format and is left out. The worst channel decides: at
      // tolerance 4, offsets of 4, 4, 4 match while 5, 0, 0 counts as a difference.
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(pa[c] - pg[c]));
      d.worst = std::max(d.worst, worst);
      uint8_t* out = pixel(diff, x, y);
      if (worst > tolerance) {
        ++d.pixels;
        d.left = std::min(d.left, x);
        d.right = std::max(d.right, x);
        d.top = std::min(d.top, y);
        d.bottom = std::max(d.bottom, y);
        out[0] = 0, out[1] = 0, out[2] = 255;  // XRGB8888 in memory: blue, green, red
      } else {
        // The three channels sum to at most 765, and 765 / 12 is 63, so the grey runs from 192 for
        // black to 255 for white and fits the byte.
        const int grey = 192 + (pa[0] + pa[1] + pa[2]) / 12;
        out[0] = out[1] = out[2] = static_cast<uint8_t>(grey);
      }
    }
  }
  return d;
}

}  // namespace

std::string compare_with_golden(const fs::path& actual, const fs::path& golden,
                                GoldenTolerance tolerance) {
  if (updating()) {
    std::error_code ec;
    fs::create_directories(golden.parent_path(), ec);
    // Overwrites ec, so a directory that could not be created shows up as the failure of this
    // copy.
    fs::copy_file(actual, golden, fs::copy_options::overwrite_existing, ec);
    return ec ? "cannot update " + golden.string() + ": " + ec.message() : std::string();
  }
  SurfacePtr a = load_xrgb(actual), g = load_xrgb(golden);
  if (!a) return "cannot read " + actual.string();
  if (!g)
    return "cannot read the golden " + golden.string() + " (LUMORA_UPDATE_GOLDENS=1 makes it)";
  if (a->w != g->w || a->h != g->h)
    return "size " + std::to_string(a->w) + "x" + std::to_string(a->h) +
           " differs from the golden's " + std::to_string(g->w) + "x" + std::to_string(g->h) +
           "; the screenshot is " + actual.string();
  // A second conversion to the same format serves as a copy to paint on, leaving the compared
  // pixels unchanged.
  SurfacePtr diff = xrgb(a.get());
  if (!diff) return std::string("cannot make the difference image: ") + SDL_GetError();
  const Difference d = compare(a.get(), g.get(), diff.get(), tolerance.channel);
  if (d.pixels <= tolerance.pixels) return {};
  const fs::path diff_file = actual.string() + ".diff.png";
  const bool saved = IMG_SavePNG(diff.get(), diff_file.string().c_str()) == 0;
  return std::to_string(d.pixels) + " pixels differ from " + golden.string() + " by more than " +
         std::to_string(tolerance.channel) + " levels (at most " +
         std::to_string(tolerance.pixels) + " may; worst " + std::to_string(d.worst) +
         "), within x " + std::to_string(d.left) + ".." + std::to_string(d.right) + ", y " +
         std::to_string(d.top) + ".." + std::to_string(d.bottom) + "; the screenshot is " +
         actual.string() +
         (saved ? ", the differences " + diff_file.string() : ", the difference image not written");
}

std::string compare_with_golden(SDL_Surface* shot, const fs::path& actual, const fs::path& golden,
                                GoldenTolerance tolerance) {
  if (!shot) return "no screenshot to compare with " + golden.string();
  std::error_code ec;
  fs::create_directories(actual.parent_path(), ec);
  if (IMG_SavePNG(shot, actual.string().c_str()) != 0)
    return "cannot write " + actual.string() + ": " + IMG_GetError();
  return compare_with_golden(actual, golden, tolerance);
}

}  // namespace lumora::test
