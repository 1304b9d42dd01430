#include "driver/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace vscr {
namespace {

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether two files are one. The same device and inode settle it. A file
// seen through two file systems (an overlay and its upper layer, a FUSE
// view of a folder) shows two device numbers, but keeps its inode number,
// size and times. A device file stands for the device it denotes, whatever
// node names it.
bool SameFile(const struct stat& a, const struct stat& b) {
  if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) return true;
  if ((a.st_mode & S_IFMT) != (b.st_mode & S_IFMT)) return false;
  if (S_ISCHR(a.st_mode) || S_ISBLK(a.st_mode)) return a.st_rdev == b.st_rdev;
  return a.st_ino == b.st_ino && a.st_size == b.st_size && SameTime(a.st_mtim, b.st_mtim) &&
         SameTime(a.st_ctim, b.st_ctim);
}

}  // namespace

void SetUpProcess() {
  // A descriptor left closed by the caller would be taken by the first file
  // opened, and the console text would go into it.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF && ::open("/dev/null", O_RDWR) != fd) {
      std::_Exit(1);
    }
  }
  // Past a file-size limit a write fails, as on a full disk, instead of
  // the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::Open(const char* path) {
  fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  // A folder opens, but has no bytes to read.
  if (::fstat(fd_, &identity_) != 0 || S_ISDIR(identity_.st_mode)) {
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
