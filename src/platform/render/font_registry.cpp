#include "platform/render/font_registry.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "log/log.h"

namespace lumora::platform {
namespace {

// Faces kept open per font file; the least recently used one is resized for any other size.
constexpr size_t kFacesPerFile = 1;

}  // namespace

FontRegistry::~FontRegistry() { clear(); }

void FontRegistry::clear() {
  for (const auto& [key, raster] : rasters_) SDL_FreeSurface(raster);
  rasters_.clear();
  for (auto& [name, entry] : entries_) {
    if (TTF_WasInit())
      for (const Open& o : entry.open) TTF_CloseFont(o.font);
    entry.open.clear();
  }
}

bool FontRegistry::add(const std::string& name, const std::filesystem::path& path, int face_index) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log_error(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
    return false;
  }
  // The file is mapped here, so a wrong path shows at registration; its faces are opened
  // (the file parsed) only when a text first asks for them, so a font that start-up's first
  // frame does not use costs it nothing.
  std::string error;
  std::unique_ptr<MappedFile> bytes = MappedFile::open(path, error);
  if (!bytes) {
    log_error("font " + name + ": cannot open " + path.string() + ": " + error);
    return false;
  }
  Entry& e = entries_[name];
  for (const Open& o : e.open) TTF_CloseFont(o.font);  // before the bytes they read go
  e.open.clear();
  e.path = path;
  e.bytes = std::move(bytes);
  e.face = face_index;
  e.broken = false;
  measures_.clear();
  elided_.clear();
  for (const auto& [key, raster] : rasters_) SDL_FreeSurface(raster);
  rasters_.clear();
  if (first_.empty()) first_ = name;
  return true;
}

void FontRegistry::release_read_pages() {
  for (auto& [name, e] : entries_) {
    if (!e.read_since_release) continue;
    e.read_since_release = false;
    e.bytes->release_pages();
  }
}

const Vec2* FontRegistry::measured(const std::string& key) const {
  auto it = measures_.find(key);
  return it == measures_.end() ? nullptr : &it->second;
}

namespace {
constexpr size_t kMaxMeasures = 4096;
}  // namespace

void FontRegistry::remember_measure(std::string key, Vec2 size) {
  if (measures_.size() >= kMaxMeasures) measures_.clear();
  measures_.emplace(std::move(key), size);
}

void FontRegistry::reload() {
  std::vector<std::pair<std::string, Entry*>> all;
  for (auto& [name, e] : entries_) all.emplace_back(name, &e);
  for (auto& [name, e] : all) add(name, e->path, e->face);
  // What was measured, cut or laid out with the old faces (add() forgets it only when it opens
  // the file).
  measures_.clear();
  elided_.clear();
  for (const auto& [key, raster] : rasters_) SDL_FreeSurface(raster);
  rasters_.clear();
}

void FontRegistry::keep_raster(std::string key, SDL_Surface* raster) {
  constexpr size_t kMaxRasters = 4;
  if (rasters_.size() >= kMaxRasters) {
    SDL_FreeSurface(rasters_.front().second);
    rasters_.erase(rasters_.begin());
  }
  rasters_.emplace_back(std::move(key), raster);
}

SDL_Surface* FontRegistry::take_raster(const std::string& key) {
  auto it = std::find_if(rasters_.begin(), rasters_.end(),
                         [&](const auto& r) { return r.first == key; });
  if (it == rasters_.end()) return nullptr;
  SDL_Surface* raster = it->second;
  rasters_.erase(it);
  return raster;
}

const std::string* FontRegistry::elided(const std::string& key) const {
  auto it = elided_.find(key);
  return it == elided_.end() ? nullptr : &it->second;
}

void FontRegistry::remember_elided(std::string key, std::string cut) {
  if (elided_.size() >= kMaxMeasures) elided_.clear();
  elided_.emplace(std::move(key), std::move(cut));
}

bool FontRegistry::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

TTF_Font* FontRegistry::get(std::string_view name, int pixel_size) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    if (!warned_[std::string(name)]) {
      warned_[std::string(name)] = true;
      log_error("font not registered: " + std::string(name));
    }
    if (first_.empty()) return nullptr;
    it = entries_.find(first_);
  }
  if (pixel_size < 1) pixel_size = 1;
  Entry& e = it->second;
  auto hit = std::find_if(e.open.begin(), e.open.end(),
                          [&](const Open& o) { return o.size == pixel_size; });
  if (hit == e.open.end()) {
    if (e.broken) return nullptr;
    TTF_Font* font = nullptr;
    if (e.open.size() < kFacesPerFile) {
      SDL_RWops* bytes = SDL_RWFromConstMem(e.bytes->data(), static_cast<int>(e.bytes->size()));
      font = bytes ? TTF_OpenFontIndexRW(bytes, 1, pixel_size, e.face) : nullptr;
      if (!font) {
        log_error("font " + it->first + ": cannot open " + e.path.string() + ": " +
                  TTF_GetError());
        // Never opened: not a font, and not tried again. Else the open face is resized.
        e.broken = e.open.empty();
        if (e.broken) return nullptr;
      }
    }
    if (font) {
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      e.open.push_back({font, pixel_size});
    } else if (TTF_SetFontSize(e.open.back().font, pixel_size) != 0) {
      log_error("font " + it->first + ": cannot set size " + std::to_string(pixel_size) + ": " +
                TTF_GetError());
      return nullptr;
    } else {
      e.open.back().size = pixel_size;
    }
    hit = e.open.end() - 1;
  }
  std::rotate(e.open.begin(), hit, hit + 1);  // most recently used first
  e.read_since_release = true;  // the caller reads glyphs from it
  return e.open.front().font;
}

}  // namespace lumora::platform
