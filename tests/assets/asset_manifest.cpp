/*
 * Reads the image list from the source tree and measures decoded images from the resource
 * directory, so the two can be compared. A name from the list goes through image_file to a path,
 * and Pixels decodes that path into one fixed RGBA layout that its measurements share. Check ok()
 * before anything else on a Pixels, since the other methods dereference its surface.
 */
#include "assets/asset_manifest.h"

#include <SDL_image.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/file_io.h"

namespace lumora::test {

bool Manifest::has(const std::string& name) const {
  for (const ManifestImage& image : images) {
    if (image.name == name) return true;
  }
  return false;
}

Manifest load_manifest() {
  const auto text =
      read_whole_file(std::filesystem::path(LUMORA_SOURCE_DIR) / "assets/manifest.json");
  if (!text) throw std::runtime_error("assets/manifest.json cannot be read");
  // Malformed JSON, or a missing key in the at() calls below, throws too, so a caller never gets a
  // half-filled manifest.
  const auto json = nlohmann::json::parse(*text);
  Manifest m;
  for (const auto& s : json.at("scales")) m.scales.push_back(s.get<int>());
  for (const auto& image : json.at("images")) {
    m.images.push_back({image.at("name").get<std::string>(), image.at("width").get<int>(),
                        image.at("height").get<int>()});
  }
  return m;
}

std::filesystem::path resource_dir() {
  return LUMORA_RESOURCE_DIR;
}

std::filesystem::path image_file(const std::string& name, int scale) {
  if (scale == 1) return resource_dir() / name;
  const std::string stem = name.substr(0, name.size() - std::strlen(".png"));
  return resource_dir() / (stem + "@" + std::to_string(scale) + "x.png");
}

Pixels::Pixels(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) return;
  // RGBA32 fixes the byte order as r, g, b, a on any endianness, which at() relies on.
  surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
}

Pixels::~Pixels() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

int Pixels::at(int x, int y, int c) const {
  // Rows are stepped by pitch, in bytes, because SDL may pad them beyond width * 4.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  return row[x * 4 + c];
}

double Pixels::coverage() const {
  double sum = 0;
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) sum += at(x, y, 3) / 255.0;
  }
  return sum / (width() * height());
}

double Pixels::mean_luminance() const {
  double lum = 0, alpha = 0;
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      const double a = at(x, y, 3) / 255.0;
      lum += a * (0.2126 * at(x, y, 0) + 0.7152 * at(x, y, 1) + 0.0722 * at(x, y, 2)) / 255.0;
      alpha += a;
    }
  }
  // Dividing by summed alpha keeps transparent pixels out: one opaque white and one clear pixel
  // give 1.0, not 0.5.
  return alpha > 0 ? lum / alpha : 0;
}

double Pixels::mean_channel(int c) const {
  double sum = 0, alpha = 0;
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      const double a = at(x, y, 3) / 255.0;
      sum += a * at(x, y, c) / 255.0;
      alpha += a;
    }
  }
  return alpha > 0 ? sum / alpha : 0;
}

bool Pixels::same_as(const Pixels& other) const {
  if (width() != other.width() || height() != other.height()) return false;
  for (int y = 0; y < height(); ++y) {
    const auto* a = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const auto* b = static_cast<const Uint8*>(other.surface_->pixels) + y * other.surface_->pitch;
    // Compares only the visible bytes of each row, as padding may differ; colour under zero alpha
    // still counts.
    if (std::memcmp(a, b, static_cast<std::size_t>(width()) * 4) != 0) return false;
  }
  return true;
}

}  // namespace lumora::test
