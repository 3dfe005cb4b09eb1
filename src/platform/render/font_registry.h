#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/files/mapped_file.h"

struct _TTF_Font;
struct SDL_Surface;

namespace lumora::platform {

// Fonts by name ("Droid Sans" → resources/fonts/lumora-regular.otf). The app registers
// its fonts; each file is opened as one face, set to the pixel size each text asks for (a face
// per size would parse and hold the same file's tables again for every size, about half a
// megabyte each for these fonts). A resized face drops its glyphs, which costs little: texts
// are rasterised once into cached textures and their sizes remembered. The face reads the
// file from one mapping of it: no read or seek per table or glyph, and only the pages touched
// count as memory.
class FontRegistry {
 public:
  FontRegistry() = default;
  ~FontRegistry();
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // face_index picks a face of a collection (.ttc). False (and a log line) when the file
  // cannot be opened; the face is parsed at its first get, and a file that is no font then
  // gives no text (logged once).
  bool add(const std::string& name, const std::filesystem::path& path, int face_index = 0);
  bool has(std::string_view name) const;
  // Opens every registered font again from its file, which has changed (the browser build's
  // full fonts over its first-load ones). A font whose file no longer opens keeps the bytes
  // it had (logged). What was measured, cut or laid out so far is forgotten.
  void reload();
  // The font at a pixel size, valid until the next get of the same font; an unknown name
  // falls back to the first registered font (logged once). Null when none can be opened.
  _TTF_Font* get(std::string_view name, int pixel_size);
  void clear();
  // The faces copy what they read from the file: opening one reads its whole file (the tables
  // are copied), and each new glyph its bytes. This gives back the file's pages read since the
  // last call, so they no longer count as the app's memory (read again from the system's file
  // cache when touched). The engine calls it once a frame is on screen (and after a
  // screenshot), so no frame waits for it.
  void release_read_pages();

  // Sizes already measured (measure_text): resizing a face drops its glyphs, so a text
  // measured again would load them anew. Bounded: emptied when it grows past a limit.
  const Vec2* measured(const std::string& key) const;
  void remember_measure(std::string key, Vec2 size);
  // A wrapped text is measured by laying it out whole: its raster is kept for the painter to
  // take (the caller frees what it takes) instead of being made again when first drawn. The
  // last few only; null when not kept.
  void keep_raster(std::string key, SDL_Surface* raster);
  SDL_Surface* take_raster(const std::string& key);
  // Texts already cut short to a width (elide_to_width), bounded the same way.
  const std::string* elided(const std::string& key) const;
  void remember_elided(std::string key, std::string cut);

 private:
  struct Open {
    _TTF_Font* font = nullptr;
    int size = 0;  // the pixel size it is set to
  };
  struct Entry {
    std::filesystem::path path;
    std::unique_ptr<MappedFile> bytes;  // outlives every face read from it
    int face = 0;
    std::vector<Open> open;  // at most kFacesPerFile, most recently used first
    bool broken = false;     // its file would not open as a font: not tried again
    bool read_since_release = false;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  std::string first_;
  std::map<std::string, bool, std::less<>> warned_;
  std::unordered_map<std::string, Vec2> measures_;
  std::unordered_map<std::string, std::string> elided_;
  std::vector<std::pair<std::string, SDL_Surface*>> rasters_;  // oldest first
};

}  // namespace lumora::platform
