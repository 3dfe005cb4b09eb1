#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "disk/fd.h"
#include "disk/whole_file.h"
#include "log/log.h"

namespace lumora {
namespace {

using disk::Fd;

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

// A file too large to read is worth a line: it is about to be treated as damaged. One that is
// missing or unreadable is the caller's to report.
void log_read_refusal(const std::filesystem::path& path, disk::ReadStatus status) {
  if (status == disk::ReadStatus::too_large) {
    log_warning(path.string() + " " + disk::describe(status, kMaxDocumentBytes) +
                "; it is not read");
  }
}

void log_failure(const std::filesystem::path& target, const char* what, int error) {
  // Built with append: GCC 12 warns falsely (-Wrestrict) on a chain of operator+ here.
  std::string line = "Could not write ";
  line.append(target.string()).append(" (").append(what).append(": ");
  line.append(std::strerror(error)).append("); the old file is kept");
  log_warning(line);
}

}  // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& path, std::size_t padding) {
  std::string text;
  const disk::ReadResult r = disk::read_whole_file(
      path, kMaxDocumentBytes, [&text, padding](std::size_t bytes, std::size_t keep) {
        text.resize(keep);
        text.reserve(bytes + padding);
        text.resize(bytes);
        return text.data();
      });
  if (!r.ok()) {
    log_read_refusal(path, r.status);
    return std::nullopt;
  }
  text.resize(r.size);
  return text;
}

void FileBuffer::grow(std::size_t bytes, std::size_t keep) {
  if (bytes <= capacity_) return;
  // new char[] leaves the bytes as they are: the read overwrites them.
  std::unique_ptr<char[]> bigger(new char[bytes + padding_]);
  if (keep > 0) std::memcpy(bigger.get(), data_.get(), keep);
  data_ = std::move(bigger);
  capacity_ = bytes;
}

void FileBuffer::reserve(std::size_t bytes) {
  grow(bytes, 0);
}

void FileBuffer::release() {
  data_.reset();
  size_ = capacity_ = 0;
}

bool FileBuffer::read(const std::filesystem::path& path) {
  size_ = 0;
  const disk::ReadResult r =
      disk::read_whole_file(path, kMaxDocumentBytes, [this](std::size_t bytes, std::size_t keep) {
        grow(bytes, keep);
        return data_.get();
      });
  if (!r.ok()) {
    log_read_refusal(path, r.status);
    return false;
  }
  size_ = r.size;
  if (!data_) grow(1, 0);  // an empty file still gets its padding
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
