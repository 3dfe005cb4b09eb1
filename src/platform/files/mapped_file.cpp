/*
 * Presents a file as one read-only block of bytes, through mmap on Unix-like systems and through a
 * heap copy elsewhere. Either way data_ and size_ describe the block, and mapped_ records whether
 * the destructor has to unmap it. An early return destroys the half-built object while mapped_ is
 * still false, so nothing is unmapped.
 */
#include "platform/files/mapped_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define LUMORA_MAPS_FILES 1
#endif

namespace lumora::platform {

std::unique_ptr<MappedFile> MappedFile::open(const std::filesystem::path& path,
                                             std::string& error) {
  std::unique_ptr<MappedFile> file(new MappedFile());
#ifdef LUMORA_MAPS_FILES
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  // mmap rejects a length of zero, so an empty file has to be turned away before it.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    error = S_ISDIR(st.st_mode) ? "is a directory" : "empty or not a plain file";
    ::close(fd);
    return nullptr;
  }
  void* at = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  // Saved at once, because the close below may overwrite errno.
  const int mmap_errno = errno;
  ::close(fd);  // the mapping stays
  if (at == MAP_FAILED) {
    error = std::strerror(mmap_errno);
    return nullptr;
  }
  file->data_ = at;
  file->size_ = static_cast<std::size_t>(st.st_size);
  file->mapped_ = true;
#else
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || bytes == 0 || !in) {
    error = ec ? ec.message() : "cannot be read or empty";
    return nullptr;
  }
  file->copy_.resize(static_cast<std::size_t>(bytes));
  if (!in.read(file->copy_.data(), static_cast<std::streamsize>(bytes))) {
    error = "cannot be read";
    return nullptr;
  }
  // Taken only after the resize, which may move the vector's buffer.
  file->data_ = file->copy_.data();
  file->size_ = file->copy_.size();
#endif
  return file;
}

void MappedFile::release_pages() const {
#ifdef LUMORA_MAPS_FILES
  // The mapping is never written, so a dropped page holds nothing that the file cannot supply
  // again.
  if (mapped_) madvise(const_cast<void*>(data_), size_, MADV_DONTNEED);
#endif
}

MappedFile::~MappedFile() {
#ifdef LUMORA_MAPS_FILES
  if (mapped_) munmap(const_cast<void*>(data_), size_);
#endif
}

}  // namespace lumora::platform
