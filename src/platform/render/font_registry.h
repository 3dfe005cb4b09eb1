#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/display/geometry.h"

struct _TTF_Font;

namespace lumora::platform {

// Fonts by name ("Droid Sans" → resources/fonts/lumora-regular.otf). The app registers
// its fonts; a font is opened once per pixel size.
class FontRegistry {
 public:
  FontRegistry() = default;
  ~FontRegistry();
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // face_index picks a face of a collection (.ttc). False (and a log line) when the file
  // cannot be opened.
  bool add(const std::string& name, const std::filesystem::path& path, int face_index = 0);
  bool has(std::string_view name) const;
  // The font at a pixel size; an unknown name falls back to the first registered font
  // (logged once). Null when none can be opened.
  _TTF_Font* get(std::string_view name, int pixel_size);
  void clear();

 private:
  struct Entry {
    std::filesystem::path path;
    int face = 0;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  std::string first_;
  std::map<std::pair<std::string, int>, _TTF_Font*> open_;
  std::map<std::string, bool, std::less<>> warned_;
};

}  // namespace lumora::platform
