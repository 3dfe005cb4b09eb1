#pragma once

#include <chrono>
#include <filesystem>

namespace lumora {

// An advisory lock (flock) on a lock file, held while the object lives, so that processes
// sharing a directory take turns at a read-modify-write of its files. The lock file is created
// when missing and stays: removing it would let two processes hold locks on two files.
class FileLock {
 public:
  // Waits up to `wait` for the lock; held() tells whether it came. A lock file that cannot be
  // opened (a read-only directory, no descriptors left) gives no lock at once.
  FileLock(const std::filesystem::path& path, std::chrono::milliseconds wait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  // Whether the lock file could not be opened at all (so no other process can hold it either
  // through this path).
  bool unavailable() const { return fd_ < 0; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// Marks a directory as in use by this process for as long as the object lives (a shared lock
// on the directory itself), and tells whether another process had marked it already. Only for
// telling: nothing waits on it.
class DirectoryUse {
 public:
  explicit DirectoryUse(const std::filesystem::path& dir);
  ~DirectoryUse();
  DirectoryUse(const DirectoryUse&) = delete;
  DirectoryUse& operator=(const DirectoryUse&) = delete;

  bool shared_with_another() const { return shared_; }

 private:
  int fd_ = -1;
  bool shared_ = false;
};

}  // namespace lumora
