#include "platform/render/font_registry.h"

#include <SDL_ttf.h>

#include "log/log.h"

namespace lumora::platform {

FontRegistry::~FontRegistry() { clear(); }

void FontRegistry::clear() {
  if (TTF_WasInit())
    for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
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
  TTF_CloseFont(probe);
  for (auto it = open_.begin(); it != open_.end();) {
    if (it->first.first == name) {
      TTF_CloseFont(it->second);
      it = open_.erase(it);
    } else {
      ++it;
    }
  }
  entries_[name] = {path, face_index};
  if (first_.empty()) first_ = name;
  return true;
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
  auto key = std::make_pair(it->first, pixel_size);
  auto open = open_.find(key);
  if (open != open_.end()) return open->second;
  TTF_Font* font = TTF_OpenFontIndex(it->second.path.string().c_str(), pixel_size, it->second.face);
  if (!font) {
    log_error("font " + it->first + ": cannot open " + it->second.path.string());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_[key] = font;
  return font;
}

}  // namespace lumora::platform
