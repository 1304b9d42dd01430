#include "driver/files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vscr {
namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::Open(const char* path) {
  fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  if (::fstat(fd_, &identity_) != 0) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

long InputFile::Read(char* buf, std::size_t cap) {
  for (;;) {
    const ssize_t n = ::read(fd_, buf, cap);
    if (n >= 0 || errno != EINTR) return n;
  }
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

OutputFile::OpenResult OutputFile::Open(const char* path, const InputFile& source) {
  // Checked by name first, so that a read-only script given twice is still
  // refused as the same file; then again on the opened file, which is only
  // truncated once it is known to be another one.
  struct stat st {};
  if (::stat(path, &st) == 0 && SameFile(st, source.identity())) return OpenResult::kSameAsSource;
  fd_ = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return OpenResult::kFailed;
  if (::fstat(fd_, &st) != 0) return OpenResult::kFailed;
  if (SameFile(st, source.identity())) {
    ::close(fd_);
    fd_ = -1;
    return OpenResult::kSameAsSource;
  }
  // Only a file that holds something is truncated: on some file systems
  // truncating also makes the close wait for the new contents to be written.
  if (S_ISREG(st.st_mode) && st.st_size > 0 && ::ftruncate(fd_, 0) != 0) return OpenResult::kFailed;
  return OpenResult::kOpened;
}

bool OutputFile::Write(const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t done = ::write(fd_, data, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

bool OutputFile::Close() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

}  // namespace vscr
