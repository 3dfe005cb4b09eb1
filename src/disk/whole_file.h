#pragma once
// Reading a regular file whole, under a byte cap, for every layer that reads one (the data
// files, the script of a headless run). Standard library and POSIX only.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace lumora::disk {

// The largest file the app reads whole, and the largest answer it takes from the network: a
// year of every game's draws is a few hundred kilobytes, so this is far beyond any real one.
inline constexpr std::size_t kMaxWholeFileBytes = std::size_t{32} << 20;

enum class ReadStatus {
  ok,
  cannot_open,  // missing, no permission
  not_regular,  // a directory, a device, a FIFO
  too_large,    // over the cap: by its size before any read, or grown past it while read
  read_failed,
};

struct ReadResult {
  ReadStatus status = ReadStatus::cannot_open;
  std::size_t size = 0;  // bytes read (0 unless ok)

  bool ok() const { return status == ReadStatus::ok; }
};

// Gives room for at least `bytes` bytes, keeping the first `keep` (the ones already read), and
// returns its start.
using Room = std::function<char*(std::size_t bytes, std::size_t keep)>;

// Reads the regular file at `path` whole into the room `room` gives. A file that is not a
// regular file, or is larger than `max_bytes` by its size, is refused before a byte is read or
// a byte of room asked for (a sparse 2 GB file costs nothing); one that grows past the cap
// while it is read is refused when it does. Opening never blocks (a FIFO in place of a file).
ReadResult read_whole_file(const std::filesystem::path& path, std::size_t max_bytes,
                           const Room& room);

// The file as a string (padding aside), or the status that kept it out.
ReadResult read_whole_file(const std::filesystem::path& path, std::size_t max_bytes,
                           std::string& text);

// "is larger than 33554432 bytes" and the like, for a log line or an error after a path.
std::string describe(ReadStatus status, std::size_t max_bytes);

}  // namespace lumora::disk
