#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// The whole content of a regular file, or nothing when it cannot be opened or read. The string
// keeps `padding` spare bytes of capacity after the content, so a JSON parser can read it in
// place.
std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::size_t padding = 0);

// Replaces `target` whole with `bytes`: written to a temporary file in the same directory,
// flushed to disk and renamed over the target, so a crash or a full disk never leaves a
// truncated file. On failure the old file stays as it was, the temporary file is removed,
// one line is logged and the result is false.
bool write_file_atomic(const std::filesystem::path& target, std::string_view bytes);

}  // namespace lumora
