// The console, the files and the standard streams on POSIX systems.
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/loop.h>
#include <linux/magic.h>
#include <linux/major.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/platform.h"

namespace io {
namespace {

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// What tells one file from another: its status, the kind of file system it
// is on, and, for a loop device, the file that holds the device's blocks.
struct Facts {
  struct stat st {};
  long fs_type = 0;  // as statfs(2) gives it; 0 where unknown
  bool backed = false;
  dev_t backing_dev = 0;
  ino_t backing_ino = 0;
};

#ifdef __linux__
// The status as the file system has it now: a FUSE file system (and a
// network one) otherwise answers from attributes it cached, which can be
// seconds old and show the size and times of a file before it was changed.
bool FreshStatus(int dir, const char* path, int flags, struct stat& st) {
  struct statx sx {};
  if (::statx(dir, path, flags | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &sx) != 0) return false;
  st.st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  st.st_ino = sx.stx_ino;
  st.st_mode = sx.stx_mode;
  st.st_rdev = makedev(sx.stx_rdev_major, sx.stx_rdev_minor);
  st.st_size = static_cast<off_t>(sx.stx_size);
  st.st_mtim = {sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec};
  st.st_ctim = {sx.stx_ctime.tv_sec, sx.stx_ctime.tv_nsec};
  return true;
}

// The file a loop device reads and writes, as the device's status names it.
void AddBacking(int fd, Facts& facts) {
  struct loop_info64 info {};
  if (!S_ISBLK(facts.st.st_mode) || major(facts.st.st_rdev) != LOOP_MAJOR ||
      ::ioctl(fd, LOOP_GET_STATUS64, &info) != 0) {
    return;
  }
  // The device number in the kernel's own encoding.
  const auto dev = static_cast<unsigned>(info.lo_device);
  facts.backed = true;
  facts.backing_dev = makedev((dev >> 8) & 0xfff, (dev & 0xff) | ((dev >> 12) & 0xfff00));
  facts.backing_ino = static_cast<ino_t>(info.lo_inode);
}
#endif

bool FactsOfPath(const char* path, Facts& facts) {
#ifdef __linux__
  if (!FreshStatus(AT_FDCWD, path, 0, facts.st)) return false;
  struct statfs fs {};
  if (::statfs(path, &fs) == 0) facts.fs_type = static_cast<long>(fs.f_type);
  return true;
#else
  return ::stat(path, &facts.st) == 0;
#endif
}

bool FactsOfDescriptor(int fd, Facts& facts) {
#ifdef __linux__
  if (!FreshStatus(fd, "", AT_EMPTY_PATH, facts.st)) return false;
  struct statfs fs {};
  if (::fstatfs(fd, &fs) == 0) facts.fs_type = static_cast<long>(fs.f_type);
  AddBacking(fd, facts);
  return true;
#else
  return ::fstat(fd, &facts.st) == 0;
#endif
}

#ifdef __linux__
constexpr long kFuse = FUSE_SUPER_MAGIC;
constexpr long kOverlay = OVERLAYFS_SUPER_MAGIC;
#else
constexpr long kFuse = -1;
constexpr long kOverlay = -1;
#endif

// Whether `view`, a file on an overlay, shows the inode `real` of one of
// its layers. With layers on several file systems and the "xino" feature,
// the overlay puts the layer's number in the top bits of the inode number
// (at most 10 of them, for 500 layers) and keeps the real number below.
bool OverlayShows(const Facts& view, const Facts& real) {
  if (view.fs_type != kOverlay) return false;
  const auto differ = static_cast<unsigned long long>(view.st.st_ino ^ real.st.st_ino);
  return (differ & ((1ull << 48) - 1)) == 0;
}

// Whether two files are one. The same device and inode settle it, and so
// does a loop device and the file it stands for. A file seen through two
// file systems (an overlay and its layer, a FUSE view of a folder) shows two
// device numbers, but keeps its inode number, size and times. A device file
// stands for the device it denotes, whatever node names it.
//
// The change time is compared too, since no one can set it: it tells a copy
// that kept the times of the script (cp -p, tar, rsync -t), on another file
// system at the same inode number, from the script itself. A FUSE file
// system may make it up (bindfs --ctime-from-mtime shows the modification
// time), so there it is not compared; the one distinct file then taken for
// the script is such a copy, of the same size, which is refused rather than
// overwritten, and nothing is lost.
bool SameFile(const Facts& a, const Facts& b) {
  if (a.st.st_dev == b.st.st_dev && a.st.st_ino == b.st.st_ino) return true;
  if (a.backed && a.backing_dev == b.st.st_dev && a.backing_ino == b.st.st_ino) return true;
  if (b.backed && b.backing_dev == a.st.st_dev && b.backing_ino == a.st.st_ino) return true;
  if ((a.st.st_mode & S_IFMT) != (b.st.st_mode & S_IFMT)) return false;
  if (S_ISCHR(a.st.st_mode) || S_ISBLK(a.st.st_mode)) return a.st.st_rdev == b.st.st_rdev;
  const bool inode = a.st.st_ino == b.st.st_ino || OverlayShows(a, b) || OverlayShows(b, a);
  const bool fuse = a.fs_type == kFuse || b.fs_type == kFuse;
  return inode && a.st.st_size == b.st.st_size && SameTime(a.st.st_mtim, b.st.st_mtim) &&
         (fuse || SameTime(a.st.st_ctim, b.st.st_ctim));
}

// The descriptor that `path` names when it is one of the process's own,
// as /dev/stdin, /dev/fd/N and /proc/self/fd/N do; -1 for any other path.
int NamedDescriptor(const char* path) {
  static constexpr const char* kStandard[] = {"/dev/stdin", "/dev/stdout", "/dev/stderr"};
  for (int fd = 0; fd <= 2; ++fd) {
    if (std::strcmp(path, kStandard[fd]) == 0) return fd;
  }
  const char* number = nullptr;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    const std::size_t n = std::strlen(prefix);
    if (std::strncmp(path, prefix, n) == 0) number = path + n;
  }
  if (number == nullptr || *number == '\0') return -1;
  int fd = 0;
  for (; *number >= '0' && *number <= '9' && fd < (1 << 20); ++number)
    fd = fd * 10 + (*number - '0');
  return *number == '\0' ? fd : -1;
}

// Opens `path` with `flags` (O_RDONLY or O_WRONLY). A socket cannot be
// opened by name, not even as /dev/stdin, where a parent process may have
// handed one (Node.js does): a name of one of the process's own
// descriptors then gives a duplicate of that descriptor, if it was opened
// for what is asked of it.
int OpenOrDuplicate(const char* path, int flags) {
  const int fd = ::open(path, flags | O_CLOEXEC);
  if (fd >= 0 || errno != ENXIO) return fd;
  const int named = NamedDescriptor(path);
  const int mode = named >= 0 ? ::fcntl(named, F_GETFL) : -1;
  if (mode == -1 || ((mode & O_ACCMODE) != flags && (mode & O_ACCMODE) != O_RDWR)) {
    errno = ENXIO;
    return -1;
  }
  return ::fcntl(named, F_DUPFD_CLOEXEC, 3);
}

// Opens `path` for writing, creating it if need be; `created` tells whether
// this open made it.
int OpenForWriting(const char* path, bool& created) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  created = fd >= 0;
  if (fd >= 0 || errno != EEXIST) return fd;
  fd = OpenOrDuplicate(path, O_WRONLY);
  if (fd >= 0 || errno != ENOENT) return fd;
  // A symbolic link to a file not there yet: the file is made through it,
  // as an open without O_EXCL does.
  return ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
}

}  // namespace

void WriteToConsole(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void WriteToStandardError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string LastError() { return std::strerror(errno); }

void SetUpProcess(ClosedPipes pipes) {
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
  // A pipe whose reader has gone: either its writes fail (for a program
  // whose console only reports, so that a closed console stops nothing),
  // or SIGPIPE ends the program, as it ends every filter.
  std::signal(SIGPIPE, pipes == ClosedPipes::kFailTheWrite ? SIG_IGN : SIG_DFL);
}

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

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
  if (handle_ >= 0 && owned_) ::close(Fd(handle_));
}

namespace {

// What is left of a regular file from where it stands, or kUnknownSize.
long long SizeLeft(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return BlockInput::kUnknownSize;
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  return at < 0 || at > st.st_size ? BlockInput::kUnknownSize : st.st_size - at;
}

}  // namespace

bool InputFile::Open(const char* path) {
  const int fd = OpenOrDuplicate(path, O_RDONLY);
  if (fd < 0) return false;
  // A folder opens, but has no bytes to read.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  WidenPipe(fd);
  handle_ = fd;
  size_ = SizeLeft(fd);
  return true;
}

void InputFile::OpenStandardInput() {
  handle_ = 0;
  owned_ = false;
  WidenPipe(0);
  size_ = SizeLeft(0);
}

long InputFile::Read(char* buf, std::size_t cap) {
  for (;;) {
    const ssize_t n = ::read(Fd(handle_), buf, cap);
    if (n >= 0) return n;
    if (errno != EINTR) {
      failure_ = errno;
      return n;
    }
  }
}

std::string InputFile::Failure() const {
  return failure_ == 0 ? std::string() : std::strerror(failure_);
}

OutputFile::~OutputFile() {
  if (handle_ >= 0 && owned_) ::close(Fd(handle_));
}

void OutputFile::OpenStandardOutput(LineEnds ends) {
  handle_ = 1;
  owned_ = false;
  text_ = ends == LineEnds::kText;  // the same on POSIX systems
  WidenPipe(1);
}

OutputFile::OpenResult OutputFile::Open(const char* path, const InputFile& source) {
  Facts script;
  if (!FactsOfDescriptor(Fd(source.handle_), script)) return OpenResult::kFailed;
  // Checked by name first, so that a read-only script given twice is still
  // refused as the same file; then again on the opened file, which is only
  // truncated once it is known to be another one.
  Facts named;
  if (FactsOfPath(path, named) && SameFile(named, script)) return OpenResult::kSameAsSource;
  bool created = false;
  const int fd = OpenForWriting(path, created);
  if (fd < 0) return OpenResult::kFailed;
  handle_ = fd;
  Facts opened;
  if (!FactsOfDescriptor(fd, opened)) return OpenResult::kFailed;
  if (SameFile(opened, script)) {
    ::close(fd);
    handle_ = -1;
    return OpenResult::kSameAsSource;
  }
  // A file that was there is truncated whatever size it reports (a FUSE
  // file system may report 0 from attributes it cached). One that this
  // open made is empty, and is left as it is: on some file systems
  // truncating also makes the close wait for the new contents to be
  // written.
  if (S_ISREG(opened.st.st_mode) && !created && ::ftruncate(fd, 0) != 0) {
    return OpenResult::kFailed;
  }
  WidenPipe(fd);
  return OpenResult::kOpened;
}

bool OutputFile::Write(const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t done = ::write(Fd(handle_), data, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      if (failure_ == 0) failure_ = errno;
      return false;
    }
    data += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

std::string OutputFile::Failure() const {
  return failure_ == 0 ? std::string() : std::strerror(failure_);
}

bool OutputFile::Close() {
  const int fd = Fd(handle_);
  handle_ = -1;
  return owned_ ? ::close(fd) == 0 : true;
}

}  // namespace io
