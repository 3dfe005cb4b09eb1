#include "platform/render/font_registry.h"

#include <SDL_ttf.h>

#include "log/log.h"

namespace lumora::platform {

FontRegistry::~FontRegistry() { clear(); }

void FontRegistry::clear() {
  for (auto& [name, entry] : entries_) {
    if (entry.font && TTF_WasInit()) TTF_CloseFont(entry.font);
    entry.font = nullptr;
    entry.size = 0;
  }
}

bool FontRegistry::add(const std::string& name, const std::filesystem::path& path, int face_index) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log_error(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
    return false;
  }
  // Opened once here so a wrong path shows at registration, not at the first text.
  TTF_Font* probe = TTF_OpenFontIndex(path.string().c_str(), 12, face_index);
  if (!probe) {
    log_error("font " + name + ": cannot open " + path.string() + ": " + TTF_GetError());
    return false;
  }
  auto old = entries_.find(name);
  if (old != entries_.end() && old->second.font) TTF_CloseFont(old->second.font);
  // The probe is kept as the one face of this font.
  TTF_SetFontHinting(probe, TTF_HINTING_LIGHT);
  entries_[name] = {path, face_index, probe, 12};
  measures_.clear();
  if (first_.empty()) first_ = name;
  return true;
}

const Vec2* FontRegistry::measured(const std::string& key) const {
  auto it = measures_.find(key);
  return it == measures_.end() ? nullptr : &it->second;
}

void FontRegistry::remember_measure(std::string key, Vec2 size) {
  constexpr size_t kMaxMeasures = 4096;
  if (measures_.size() >= kMaxMeasures) measures_.clear();
  measures_.emplace(std::move(key), size);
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
  if (!e.font) {
    e.font = TTF_OpenFontIndex(e.path.string().c_str(), pixel_size, e.face);
    if (!e.font) {
      log_error("font " + it->first + ": cannot open " + e.path.string());
      return nullptr;
    }
    TTF_SetFontHinting(e.font, TTF_HINTING_LIGHT);
    e.size = pixel_size;
  }
  if (e.size != pixel_size) {
    if (TTF_SetFontSize(e.font, pixel_size) != 0) {
      log_error("font " + it->first + ": cannot set size " + std::to_string(pixel_size) + ": " +
                TTF_GetError());
      return nullptr;
    }
    e.size = pixel_size;
  }
  return e.font;
}

}  // namespace lumora::platform
