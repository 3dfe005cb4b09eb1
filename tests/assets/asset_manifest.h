#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lumora::test {

// One image of assets/manifest.json: its name as the app loads it and its logical size.
struct ManifestImage {
  std::string name;
  int width = 0;
  int height = 0;
};

struct Manifest {
  std::vector<int> scales;
  std::vector<ManifestImage> images;
  bool has(const std::string& name) const;
};

Manifest load_manifest();

std::filesystem::path resource_dir();

// The file of `name` at `scale`: the plain name at 1, "@<scale>x" before ".png" otherwise.
std::filesystem::path image_file(const std::string& name, int scale);

// A decoded PNG as 8-bit RGBA, freed with the object.
class Pixels {
 public:
  explicit Pixels(const std::filesystem::path& file);
  ~Pixels();
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // Channel c (0 r, 1 g, 2 b, 3 a) of pixel (x, y).
  int at(int x, int y, int c) const;
  // Sum of alpha, and of alpha-weighted luminance, over the whole image (0..1 per pixel).
  double coverage() const;
  double mean_luminance() const;
  // Alpha-weighted mean of channel c (0..1).
  double mean_channel(int c) const;
  bool same_as(const Pixels& other) const;

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace lumora::test
