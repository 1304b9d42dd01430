// The program's entry, the console and the files on POSIX systems.
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "driver/platform.h"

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

void WriteToConsole(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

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
  // Nor does a pipe whose reader has gone end it: the console only reports,
  // and its writes may fail without stopping or spoiling the listing; a
  // listing written to such a pipe fails as on a full disk.
  std::signal(SIGPIPE, SIG_IGN);
}

int UsableProcessors() {
#ifdef CPU_COUNT
  cpu_set_t cpus;
  if (::sched_getaffinity(0, sizeof cpus, &cpus) == 0) return CPU_COUNT(&cpus);
#endif
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

namespace {

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// A pipe holds 64 KiB by default: a larger one lets the other end run
// further ahead. Where the system does not allow it, the pipe stays as it is.
void WidenPipe(int fd) {
#ifdef F_SETPIPE_SZ
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
#else
  (void)fd;
#endif
}

}  // namespace

InputFile::~InputFile() {
  if (handle_ >= 0) ::close(Fd(handle_));
}

bool InputFile::Open(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A folder opens, but has no bytes to read.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  WidenPipe(fd);
  handle_ = fd;
  return true;
}

long InputFile::Read(char* buf, std::size_t cap) {
  for (;;) {
    const ssize_t n = ::read(Fd(handle_), buf, cap);
    if (n >= 0 || errno != EINTR) return n;
  }
}

OutputFile::~OutputFile() {
  if (handle_ >= 0) ::close(Fd(handle_));
}

OutputFile::OpenResult OutputFile::Open(const char* path, const InputFile& source) {
  struct stat script {};
  if (::fstat(Fd(source.handle_), &script) != 0) return OpenResult::kFailed;
  // Checked by name first, so that a read-only script given twice is still
  // refused as the same file; then again on the opened file, which is only
  // truncated once it is known to be another one.
  struct stat st {};
  if (::stat(path, &st) == 0 && SameFile(st, script)) return OpenResult::kSameAsSource;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return OpenResult::kFailed;
  handle_ = fd;
  if (::fstat(fd, &st) != 0) return OpenResult::kFailed;
  if (SameFile(st, script)) {
    ::close(fd);
    handle_ = -1;
    return OpenResult::kSameAsSource;
  }
  // Only a file that holds something is truncated: on some file systems
  // truncating also makes the close wait for the new contents to be written.
  if (S_ISREG(st.st_mode) && st.st_size > 0 && ::ftruncate(fd, 0) != 0) return OpenResult::kFailed;
  WidenPipe(fd);
  return OpenResult::kOpened;
}

bool OutputFile::Write(const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t done = ::write(Fd(handle_), data, n);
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
  const int fd = Fd(handle_);
  handle_ = -1;
  return ::close(fd) == 0;
}

}  // namespace vscr
