/*
 * Turns relative names into paths below two base directories fixed at construction. Both lookups
 * put the name through the same check and then only join it to the base, so a returned path need
 * not exist. An empty constructor argument selects a default obtained through SDL, with the
 * current directory as the fallback.
 */
#include "platform/files/files.h"

#include <SDL.h>

#include "log/log.h"

namespace lumora::platform {

namespace fs = std::filesystem;

Files::Files(fs::path resources, fs::path documents)
    : resources_(resources.empty() ? default_resources() : std::move(resources)),
      documents_(documents.empty() ? default_documents() : std::move(documents)) {
  std::error_code ec;
  // A directory that already exists is no error; a real failure is logged and the object is still
  // built.
  fs::create_directories(documents_, ec);
  if (ec) log_error("cannot create the documents directory " + documents_.string() + ": " + ec.message());
}

bool Files::safe_relative(std::string_view name) {
  if (name.empty()) return false;
  fs::path p{std::string(name)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Whole components are compared, so "a/../b" is refused although it stays inside, while "a..b"
  // passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<fs::path> Files::resource(std::string_view name) const {
  if (!safe_relative(name)) {
    log_error("refused resource name: " + std::string(name));
    return std::nullopt;
  }
  return resources_ / fs::path(std::string(name));
}

std::optional<fs::path> Files::document(std::string_view name) const {
  if (!safe_relative(name)) {
    log_error("refused document name: " + std::string(name));
    return std::nullopt;
  }
  return documents_ / fs::path(std::string(name));
}

fs::path Files::default_resources() {
  fs::path base;
  if (char* p = SDL_GetBasePath()) {
    // Copied before the release below, as SDL's string belongs to the caller.
    base = p;
    SDL_free(p);
  } else {
    base = fs::current_path();
  }
  return base / "resources";
}

fs::path Files::default_documents() {
  if (char* p = SDL_GetPrefPath("Lumora", "Lumora")) {
    fs::path out = p;
    SDL_free(p);
    return out;
  }
  log_error("no per-user preference path; documents go to ./documents");
  return fs::current_path() / "documents";
}

}  // namespace lumora::platform
