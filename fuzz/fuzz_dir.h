#pragma once
// A scratch documents directory for one fuzzing process, on a memory file system when there is
// one: every stored answer is flushed to disk, which on a real disk would slow each run a
// thousandfold.

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lumora::fuzz {

inline const std::filesystem::path& scratch_dir() {
  // Never destroyed: the exit handler below runs after the destructors of statics made before
  // it was registered, this one's included, and must still know the path.
  static const std::filesystem::path* const dir = [] {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (const char* env = std::getenv("LUMORA_FUZZ_DIR")) {
      base = env;
    } else if (std::filesystem::is_directory("/dev/shm")) {
      base = "/dev/shm";
    }
    std::string pattern = (base / "lumora-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    // Gone when the process ends normally; a crash leaves it for a look.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratch_dir(), ec);
    });
    return new std::filesystem::path(pattern);
  }();
  return *dir;
}

// Removes everything in the scratch directory.
inline void clear_scratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_dir(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
}

}  // namespace lumora::fuzz
