#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "disk/whole_file.h"

namespace lumora {

// The largest data file read whole, and the largest answer body taken in: the same cap.
inline constexpr std::size_t kMaxDocumentBytes = disk::kMaxWholeFileBytes;

// The whole content of a regular file, or nothing when it cannot be opened or read or is
// larger than kMaxDocumentBytes (checked by its size first, so a huge file costs nothing). The
// string keeps `padding` spare bytes of capacity after the content, so a JSON parser can read it in
// place.
std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::size_t padding = 0);

// A buffer for whole-file reads that is kept from one file to the next: it grows to the largest
// file read, is never zero-filled, and keeps `padding` zero bytes after the content so a JSON
// parser can read the text in place.
class FileBuffer {
 public:
  explicit FileBuffer(std::size_t padding = 0) : padding_(padding) {}

  // Replaces the content with the whole file; false (and no content) when it cannot be opened
  // or read, or is larger than kMaxDocumentBytes.
  bool read(const std::filesystem::path& path);
  // Room for a file of `bytes` without growing.
  void reserve(std::size_t bytes);
  // Gives the memory back (and the content with it).
  void release();

  std::string_view text() const { return {data_.get(), size_}; }
  std::size_t padding() const { return padding_; }

 private:
  void grow(std::size_t bytes, std::size_t keep);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // content bytes that fit, padding aside
  std::size_t padding_;
};

// Replaces `target` whole with `bytes`: written to a temporary file in the same directory,
// flushed to disk and renamed over the target, so a crash or a full disk never leaves a
// truncated file. On failure the old file stays as it was, the temporary file is removed,
// one line is logged and the result is false.
bool write_file_atomic(const std::filesystem::path& target, std::string_view bytes);

// Removes the temporary files that writes of the named files in `dir` left behind when the app
// was killed between creating one and renaming it. For start-up, before anything writes; one
// look at the directory for all of them. Returns how many went, name by name.
std::vector<int> remove_stale_temporaries(const std::filesystem::path& dir,
                                          std::span<const std::string_view> names);

}  // namespace lumora
