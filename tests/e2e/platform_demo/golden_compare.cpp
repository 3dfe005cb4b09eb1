/*
 * Compares a screenshot with its golden image pixel by pixel and returns an empty string on a
 * match, or else a message saying what went wrong. Both images are first brought to one pixel
 * format, so the loop can compare raw bytes. In update mode the screenshot replaces the golden and
 * nothing is compared.
 */
#include "golden_compare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace lumora::test {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Null when either the reading or the conversion fails; the caller reports both as an unreadable
// file.
SurfacePtr load_xrgb(const std::filesystem::path& file) {
  SurfacePtr raw(IMG_Load(file.string().c_str()), SDL_FreeSurface);
  if (!raw) return {nullptr, SDL_FreeSurface};
  return {SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_XRGB8888, 0), SDL_FreeSurface};
}

// Unset, empty and "0" mean off; any other value, even "no", turns updating on.
bool updating() {
  const char* v = std::getenv("LUMORA_UPDATE_GOLDENS");
  return v && *v && std::strcmp(v, "0") != 0;
}

}  // namespace

std::string compare_with_golden(const std::filesystem::path& actual,
                                const std::filesystem::path& golden, int channel_tolerance,
                                double max_differing) {
  if (updating()) {
    std::error_code ec;
    std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing,
                               ec);
    return ec ? "cannot update " + golden.string() + ": " + ec.message() : std::string();
  }
  SurfacePtr a = load_xrgb(actual), g = load_xrgb(golden);
  if (!a) return "cannot read " + actual.string();
  if (!g)
    return "cannot read the golden " + golden.string() + " (LUMORA_UPDATE_GOLDENS=1 makes it)";
  if (a->w != g->w || a->h != g->h)
    return "size " + std::to_string(a->w) + "x" + std::to_string(a->h) +
           " differs from the golden's " + std::to_string(g->w) + "x" + std::to_string(g->h);
  long differing = 0;
  int worst = 0;
  for (int y = 0; y < a->h; ++y) {
    // Rows are stepped by pitch, which may be larger than 4 * w.
    auto* ra = reinterpret_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    auto* rg = reinterpret_cast<const uint8_t*>(g->pixels) + y * g->pitch;
    for (int x = 0; x < a->w; ++x) {
      int d = 0;
      // On a little-endian machine the first three bytes are the colours and the fourth is unused,
      // so it is left out.
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(ra[4 * x + c] - rg[4 * x + c]));
      worst = std::max(worst, d);
      differing += d > channel_tolerance;
    }
  }
  // Rounded down: a fraction of 0.001 on 640x1136 would allow 727 pixels.
  long allowed = static_cast<long>(max_differing * a->w * a->h);
  if (differing <= allowed) return {};
  return std::to_string(differing) + " pixels differ from " + golden.string() + " (at most " +
         std::to_string(allowed) + " may; worst channel difference " + std::to_string(worst) +
         "); the screenshot is " + actual.string();
}

}  // namespace lumora::test
