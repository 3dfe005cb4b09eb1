/*
 * Keeps each decoded list beside the stat() values its file had just before decoding, and hands
 * the same list out again while a fresh stat() gives equal values.
 */
#include "core/list_file_cache.h"

#include <sys/stat.h>

namespace lumora {

std::optional<FileStamp> stamp_of(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::uint64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 +
                       static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

DrawList ListFileCache::read(const std::filesystem::path& path, const Decode& decode) {
  const std::optional<FileStamp> stamp = stamp_of(path);
  auto it = lists_.find(path);
  if (stamp && it != lists_.end() && it->second.stamp == *stamp) return it->second.list;
  // The old entry goes before decoding, so a failed decode leaves no outdated list behind for this
  // path.
  if (it != lists_.end()) lists_.erase(it);
  DrawList list = decode(path);
  if (list && stamp) lists_.insert_or_assign(path, Kept{*stamp, list});
  return list;
}

}  // namespace lumora
