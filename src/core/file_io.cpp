#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "log/log.h"

namespace lumora {
namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting the error a deferred write may surface only here.
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void log_failure(const std::filesystem::path& target, const char* what, int error) {
  // Built with append: GCC 12 warns falsely (-Wrestrict) on a chain of operator+ here.
  std::string line = "Could not write ";
  line.append(target.string()).append(" (").append(what).append(": ");
  line.append(std::strerror(error)).append("); the old file is kept");
  log_warning(line);
}

// Opens a file for reading only when it is a regular file. O_NONBLOCK keeps a FIFO or a
// device in place of a data file from blocking the open (and start-up with it); reads of a
// regular file never block, so the flag is harmless once the type is known.
int open_regular(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::size_t padding) {
  Fd fd(open_regular(path));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return std::nullopt;
  std::string text;
  std::size_t want = static_cast<std::size_t>(st.st_size);
  text.reserve(want + padding);
  text.resize(want);
  std::size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      // The file may have grown since fstat: read on until the end.
      char probe[4096];
      const ssize_t n = ::read(fd.get(), probe, sizeof probe);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) break;
      text.append(probe, static_cast<std::size_t>(n));
      got = text.size();
      continue;
    }
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  if (text.capacity() - text.size() < padding) text.reserve(text.size() + padding);
  return text;
}

void FileBuffer::grow(std::size_t bytes) {
  if (bytes <= capacity_) return;
  // new char[] leaves the bytes as they are: the read overwrites them.
  std::unique_ptr<char[]> bigger(new char[bytes + padding_]);
  if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
  data_ = std::move(bigger);
  capacity_ = bytes;
}

void FileBuffer::reserve(std::size_t bytes) { grow(bytes); }

void FileBuffer::release() {
  data_.reset();
  size_ = capacity_ = 0;
}

bool FileBuffer::read(const std::filesystem::path& path) {
  size_ = 0;
  Fd fd(open_regular(path));
  if (fd.get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return false;
  grow(static_cast<std::size_t>(st.st_size));
  for (;;) {
    if (size_ == capacity_) {
      // The file may have grown since fstat: read on until the end.
      char probe[4096];
      const ssize_t n = ::read(fd.get(), probe, sizeof probe);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        size_ = 0;
        return false;
      }
      if (n == 0) break;
      grow(2 * capacity_ + static_cast<std::size_t>(n));
      std::memcpy(data_.get() + size_, probe, static_cast<std::size_t>(n));
      size_ += static_cast<std::size_t>(n);
      continue;
    }
    const ssize_t n = ::read(fd.get(), data_.get() + size_, capacity_ - size_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      size_ = 0;
      return false;
    }
    if (n == 0) break;
    size_ += static_cast<std::size_t>(n);
  }
  if (!data_) grow(1);  // an empty file still gets its padding
  std::memset(data_.get() + size_, 0, padding_);
  return true;
}

namespace {

std::filesystem::path directory_of(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// Temporary files of `target` are named "." + its name + ".tmp-" + six characters.
std::string temporary_prefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".tmp-";
}

}  // namespace

bool write_file_atomic(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path dir = directory_of(target);
  // Hidden, beside the target (a rename never crosses file systems), unique per write.
  std::string temp_name = temporary_prefix(target) + "XXXXXX";
  std::string temp = (dir / temp_name).string();
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  Fd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    log_failure(target, "create temporary file", errno);
    return false;
  }
  temp.assign(name.data());
  auto fail = [&](const char* what) {
    const int error = errno;
    ::unlink(temp.c_str());
    log_failure(target, what, error);
    return false;
  };
  if (!write_all(fd.get(), bytes)) return fail("write");
  if (::fsync(fd.get()) != 0) return fail("flush");
  if (fd.close() != 0) return fail("close");
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename");
  // The rename itself reaches the disk with the directory.
  Fd dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir_fd.get() >= 0) ::fsync(dir_fd.get());
  return true;
}

std::vector<int> remove_stale_temporaries(const std::filesystem::path& dir,
                                          std::span<const std::string_view> names) {
  std::vector<std::string> prefixes;
  for (std::string_view n : names) prefixes.push_back(temporary_prefix(dir / n));
  std::vector<int> removed(names.size(), 0);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
      const std::string& prefix = prefixes[i];
      if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
          entry.is_regular_file(ec) && ::unlink(entry.path().c_str()) == 0) {
        ++removed[i];
        break;
      }
    }
  }
  return removed;
}

}  // namespace lumora
