#include "disk/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "disk/fd.h"

namespace lumora::disk {
namespace {

// Reads into dst until it is full or the file ends; -1 on an error.
ssize_t read_up_to(int fd, char* dst, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, dst + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

}  // namespace

ReadResult read_whole_file(const std::filesystem::path& path, std::size_t max_bytes,
                           const Room& room) {
  // O_NONBLOCK keeps a FIFO or a device from blocking the open; reads of a regular file never
  // block, so the flag is harmless once the type is known.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) return {ReadStatus::cannot_open};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return {ReadStatus::read_failed};
  if (!S_ISREG(st.st_mode)) return {ReadStatus::not_regular};
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    return {ReadStatus::too_large};
  }
  std::size_t capacity = static_cast<std::size_t>(st.st_size);
  char* data = room(capacity, 0);
  std::size_t size = 0;
  for (;;) {
    const ssize_t n = read_up_to(fd.get(), data + size, capacity - size);
    if (n < 0) return {ReadStatus::read_failed};
    size += static_cast<std::size_t>(n);
    if (size < capacity) break;
    // Full: the file may have grown since fstat. One byte tells, and more room takes the rest.
    char probe = 0;
    const ssize_t more = read_up_to(fd.get(), &probe, 1);
    if (more < 0) return {ReadStatus::read_failed};
    if (more == 0) break;
    if (size + 1 > max_bytes) return {ReadStatus::too_large};
    capacity = std::min(max_bytes, std::max<std::size_t>(2 * capacity, 4096));
    data = room(capacity, size);
    data[size++] = probe;
  }
  return {ReadStatus::ok, size};
}

ReadResult read_whole_file(const std::filesystem::path& path, std::size_t max_bytes,
                           std::string& text) {
  text.clear();
  const ReadResult r = read_whole_file(path, max_bytes, [&text](std::size_t bytes, std::size_t) {
    text.resize(bytes);
    return text.data();
  });
  text.resize(r.size);
  return r;
}

std::string describe(ReadStatus status, std::size_t max_bytes) {
  switch (status) {
    case ReadStatus::ok:
      return "was read";
    case ReadStatus::cannot_open:
      return "cannot be opened";
    case ReadStatus::not_regular:
      return "is not a regular file";
    case ReadStatus::too_large:
      return "is larger than " + std::to_string(max_bytes) + " bytes";
    case ReadStatus::read_failed:
      return "cannot be read";
  }
  return "cannot be read";
}

}  // namespace lumora::disk
