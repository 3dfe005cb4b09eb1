#pragma once
// Decoded lists kept by file, so reading a list file that has not changed since its last
// decode costs one stat() instead of a read and a decode.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "core/records.h"

namespace lumora {

// What stat() says of a file's identity and version. Every write of a data file goes through
// a new file renamed over the old one, so a rewrite is a new inode even within one tick of the
// clock; the size and modification time catch a file written in place.
struct FileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` (symbolic links followed); nothing when it cannot be had.
std::optional<FileStamp> stamp_of(const std::filesystem::path& path);

class ListFileCache {
 public:
  // Decodes the file it is given, or returns null (with its own log line) when it cannot.
  using Decode = std::function<DrawList(const std::filesystem::path&)>;

  // The list at `path`: the one decoded at its last read when the file is unchanged since
  // (same device, inode, size and modification time, checked now), else `decode(path)`,
  // kept for the next read when it succeeds. The stamp is taken before the file is read, so
  // a write that lands during the read is seen as a change next time.
  DrawList read(const std::filesystem::path& path, const Decode& decode);

  // Forgets every list (their memory goes once no screen holds them).
  void clear() { lists_.clear(); }

 private:
  struct Kept {
    FileStamp stamp;
    DrawList list;
  };
  std::map<std::filesystem::path, Kept> lists_;
};

}  // namespace lumora
