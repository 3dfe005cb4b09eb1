#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace lumora::platform {

// The two directories of the app: the read-only resource directory (images, fonts,
// seed data) and the writable, private documents directory.
class Files {
 public:
  Files(std::filesystem::path resources, std::filesystem::path documents);

  const std::filesystem::path& resources() const { return resources_; }
  const std::filesystem::path& documents() const { return documents_; }

  // A file below the directory by relative name ("images/red.png"). Names that are
  // absolute or climb out with ".." are refused (logged) and give nullopt.
  std::optional<std::filesystem::path> resource(std::string_view name) const;
  std::optional<std::filesystem::path> document(std::string_view name) const;

  static std::filesystem::path default_resources();  // <exe dir>/resources
  static std::filesystem::path default_documents();  // SDL_GetPrefPath("Lumora", "Lumora")
  static bool safe_relative(std::string_view name);

 private:
  std::filesystem::path resources_, documents_;
};

}  // namespace lumora::platform
