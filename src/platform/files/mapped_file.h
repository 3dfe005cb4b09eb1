#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lumora::platform {

// A file's bytes, read-only, for as long as the object lives. Mapped where the system maps
// files (its pages are read as they are first touched and count as memory only then), else
// read whole.
class MappedFile {
 public:
  // Null, with `error` set, when the file cannot be opened, read or mapped, or is empty.
  static std::unique_ptr<MappedFile> open(const std::filesystem::path& path, std::string& error);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const void* data() const { return data_; }
  std::size_t size() const { return size_; }
  // Drops the pages touched so far from this process's memory; the bytes stay readable (read
  // again from the system's file cache as they are touched). For a reader that goes through
  // the whole file once (a font face being opened) and then only a little of it.
  void release_pages() const;

 private:
  MappedFile() = default;
  const void* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::vector<char> copy_;  // where nothing is mapped
};

}  // namespace lumora::platform
