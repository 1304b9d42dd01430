// The console, the files and the standard streams on POSIX systems.
#include <dirent.h>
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

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

#ifdef __linux__
// The layers of the overlay mounted as the device `dev`, upper first, as
// /proc/self/mountinfo shows its options; and where it is mounted, and the
// folder of it that the mount shows. Layers named by a relative path (the
// kernel shows them as the mount was given them) cannot be found.
struct OverlayMount {
  std::string point, root;
  std::vector<std::string> layers;
};

// Undoes mountinfo's escapes: \ooo in octal for a space, a comma, a backslash.
std::string Unescaped(std::string_view s) {
  std::string plain;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3') {
      plain += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
    } else if (s[i] == '\\' && i + 1 < s.size()) {
      plain += s[++i];
    } else {
      plain += s[i];
    }
  }
  return plain;
}

bool OverlayMountOf(dev_t dev, OverlayMount& mount) {
  std::FILE* info = std::fopen("/proc/self/mountinfo", "re");
  if (info == nullptr) return false;
  const std::string id = std::to_string(major(dev)) + ':' + std::to_string(minor(dev));
  char* line = nullptr;
  std::size_t cap = 0;
  bool found = false;
  for (ssize_t n; !found && (n = ::getline(&line, &cap, info)) > 0;) {
    std::vector<std::string_view> fields;
    std::string_view rest(line, static_cast<std::size_t>(n));
    while (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
    for (std::size_t at; (at = rest.find(' ')) != std::string_view::npos;
         rest.remove_prefix(at + 1))
      fields.push_back(rest.substr(0, at));
    fields.push_back(rest);
    std::size_t dash = 6;
    while (dash < fields.size() && fields[dash] != "-") ++dash;
    if (dash + 3 >= fields.size() || fields[2] != id || fields[dash + 1] != "overlay") continue;
    found = true;
    mount.root = Unescaped(fields[3]);
    mount.point = Unescaped(fields[4]);
    // upperdir=U,lowerdir=L1:L2 (a colon of a name escaped), in any order.
    std::string_view options = fields[dash + 3];
    for (std::size_t at = 0; at <= options.size();) {
      std::size_t end = options.find(',', at);
      if (end == std::string_view::npos) end = options.size();
      const std::string_view option = options.substr(at, end - at);
      at = end + 1;
      const bool upper = option.starts_with("upperdir=");
      if (!upper && !option.starts_with("lowerdir=")) continue;
      std::string_view dirs = option.substr(9);
      for (std::size_t from = 0, i = 0; i <= dirs.size(); ++i) {
        if (i < dirs.size() && dirs[i] == '\\') {
          ++i;
        } else if (i == dirs.size() || dirs[i] == ':') {
          std::string layer = Unescaped(dirs.substr(from, i - from));
          from = i + 1;
          if (!layer.starts_with('/')) continue;
          if (upper) {
            mount.layers.insert(mount.layers.begin(), std::move(layer));
          } else {
            mount.layers.push_back(std::move(layer));
          }
        }
      }
    }
  }
  std::free(line);
  std::fclose(info);
  return found;
}

// Whether `view`, a file at `path` on a kernel overlay, is shown from the
// file `real` of one of the overlay's layers: the file of the same place in
// a layer, as the mount's options name the layers. It is the one tie left
// for a file copied up with metacopy, whose data stays in the lower layer
// while the upper one holds a file of the same size that reads as zeros.
bool OverlayLayerShows(const Facts& view, const char* path, const Facts& real) {
  OverlayMount mount;
  if (view.fs_type != OVERLAYFS_SUPER_MAGIC || !OverlayMountOf(view.st.st_dev, mount)) return false;
  char* resolved = ::realpath(path, nullptr);
  if (resolved == nullptr) return false;
  const std::string full = resolved;
  std::free(resolved);
  const std::string& point = mount.point;
  if (!full.starts_with(point) ||
      (full.size() > point.size() && point != "/" && full[point.size()] != '/'))
    return false;
  std::string place = full.substr(point == "/" ? 0 : point.size());
  if (mount.root != "/") place = mount.root + place;
  for (const std::string& layer : mount.layers) {
    struct stat st {};
    if (::stat((layer + place).c_str(), &st) == 0 && st.st_dev == real.st.st_dev &&
        st.st_ino == real.st.st_ino)
      return true;
  }
  return false;
}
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

// Whether the regular file `path`, opened for writing as `written`, holds
// exactly the bytes of the regular file `source` reads, of the same size:
// read through a descriptor of its own, at offsets, so that neither file
// moves. False when it cannot be read.
bool SameBytes(int source, const char* path, const Facts& written) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool same =
      ::fstat(fd, &st) == 0 && st.st_dev == written.st.st_dev && st.st_ino == written.st.st_ino;
  // Small pieces, on the stack: nothing here may ask for memory.
  char a[16 * 1024], b[sizeof a];
  for (off_t at = 0; same && at < written.st.st_size;) {
    const ssize_t n = ::pread(source, a, sizeof a, at);
    same = n > 0 && ::pread(fd, b, static_cast<std::size_t>(n), at) == n &&
           std::memcmp(a, b, static_cast<std::size_t>(n)) == 0;
    at += n;
  }
  ::close(fd);
  return same;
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

namespace {
bool left_closed[3] = {};  // of standard input, output and error
}  // namespace

void SetUpProcess(ClosedPipes pipes) {
  // A descriptor left closed by the caller would be taken by the first file
  // opened, and the console text would go into it.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      left_closed[fd] = true;
      if (::open("/dev/null", O_RDWR) != fd) std::_Exit(1);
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

// All of `n` bytes written, through interruptions; the first error kept in
// `failure`.
bool WriteAll(int fd, const char* data, std::size_t n, int& failure) {
  while (n > 0) {
    const ssize_t done = ::write(fd, data, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      if (failure == 0) failure = errno;
      return false;
    }
    data += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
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

InputFile::Found InputFile::OpenFound(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Found::kFailed;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Found::kNotRegular;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  handle_ = fd;
  size_ = SizeLeft(fd);
  return Found::kOpened;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolder(const std::string& path, std::string& why) {
  if (::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && IsFolder(path))) return true;
  why = std::strerror(errno);
  return false;
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& reason) {
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  const int at = ::dirfd(folder);
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry found{std::string(name), FolderEntry::Kind::kOther, false, {}};
    // The kind the listing gives, or else the entry's own status; a link
    // is known by what it leads to.
    unsigned char type = entry->d_type;
    struct stat st {};
    if (type == DT_UNKNOWN) {
      if (::fstatat(at, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        found.kind = FolderEntry::Kind::kTrouble;
        found.reason = std::strerror(errno);
        entries.push_back(std::move(found));
        continue;
      }
      type = S_ISLNK(st.st_mode)   ? DT_LNK
             : S_ISDIR(st.st_mode) ? DT_DIR
             : S_ISREG(st.st_mode) ? DT_REG
                                   : DT_UNKNOWN;
    }
    if (type == DT_LNK) {
      found.link = true;
      if (::fstatat(at, entry->d_name, &st, 0) != 0) {
        found.kind = FolderEntry::Kind::kTrouble;
        found.reason = std::strerror(errno);
      } else if (S_ISREG(st.st_mode)) {
        found.kind = FolderEntry::Kind::kFile;
      }
    } else if (type == DT_DIR) {
      found.kind = FolderEntry::Kind::kFolder;
    } else if (type == DT_REG) {
      found.kind = FolderEntry::Kind::kFile;
    }
    entries.push_back(std::move(found));
  }
  const int failure = errno;
  ::closedir(folder);
  if (failure == 0) return true;
  reason = std::strerror(failure);
  return false;
}

bool InputFile::OpenStandardInput() {
  if (left_closed[0]) {
    errno = EBADF;
    return false;
  }
  handle_ = 0;
  owned_ = false;
  WidenPipe(0);
  size_ = SizeLeft(0);
  return true;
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

bool OutputFile::OpenStandardOutput(LineEnds ends) {
  if (left_closed[1]) {
    errno = EBADF;
    return false;
  }
  handle_ = 1;
  owned_ = false;
  text_ = ends == LineEnds::kText;  // the same on POSIX systems
  struct stat st {};
  regular_ = ::fstat(1, &st) == 0 && S_ISREG(st.st_mode);
  WidenPipe(1);
  return true;
}

bool OutputFile::Writes(const InputFile& input) const {
  if (!regular_) return false;
  struct stat out {
  }, in{};
  return ::fstat(Fd(handle_), &out) == 0 && ::fstat(Fd(input.handle_), &in) == 0 &&
         out.st_dev == in.st_dev && out.st_ino == in.st_ino;
}

OutputFile::OpenResult OutputFile::Open(const char* path, const InputFile& source) {
  Facts script;
  if (!FactsOfDescriptor(Fd(source.handle_), script)) return OpenResult::kFailed;
  // Checked by name first, so that a read-only script given twice is still
  // refused as the same file; then again on the opened file, which is only
  // truncated once it is known to be another one.
  Facts named;
  const bool exists = FactsOfPath(path, named);
  if (exists && SameFile(named, script)) return OpenResult::kSameAsSource;
#ifdef __linux__
  // A file of an overlay and the file of a layer that it shows, either
  // way round: the script's name is the one the kernel gives its descriptor.
  const std::string script_path = "/proc/self/fd/" + std::to_string(source.handle_);
  if (exists && (named.fs_type == kOverlay || script.fs_type == kOverlay) &&
      (OverlayLayerShows(named, path, script) ||
       OverlayLayerShows(script, script_path.c_str(), named)))
    return OpenResult::kSameAsSource;
#endif
  bool created = false;
  const int fd = OpenForWriting(path, created);
  if (fd < 0) return OpenResult::kFailed;
  handle_ = fd;
  Facts opened;
  if (!FactsOfDescriptor(fd, opened)) return OpenResult::kFailed;
  // Besides, a destination that is not empty and holds exactly the
  // script's bytes can only be the script or a copy of it, however a view
  // numbers its files (an overlay after copy-up, which shows the lower
  // file's inode number for the upper file): refused as the same file, it
  // loses nothing. Compared after the open, which copies an overlay's file
  // up, and only when the sizes agree.
  if (SameFile(opened, script) ||
      (S_ISREG(opened.st.st_mode) && S_ISREG(script.st.st_mode) && opened.st.st_size > 0 &&
       opened.st.st_size == script.st.st_size && SameBytes(Fd(source.handle_), path, opened))) {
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
  return WriteAll(Fd(handle_), data, n, failure_);
}

std::string OutputFile::Failure() const {
  return failure_ == 0 ? std::string() : std::strerror(failure_);
}

bool OutputFile::Close() {
  const int fd = Fd(handle_);
  handle_ = -1;
  return owned_ ? ::close(fd) == 0 : true;
}

// ---------------------------------------------------------------------
// Terminals, the environment, and files put in place whole.

bool IsTerminal(StandardStream stream) {
  const int fd = stream == StandardStream::kInput ? 0 : stream == StandardStream::kOutput ? 1 : 2;
  return ::isatty(fd) == 1;
}

bool EnvironmentVariable(const char* name, std::string& value) {
  const char* found = std::getenv(name);
  if (found == nullptr) return false;
  value = found;
  return true;
}

namespace {

// A name beside `path` that no other file has: in the same folder, so that
// the rename stays on one file system, starting with a dot so that a
// listing passes over what a stopped program left, and holding the process
// and a count so that threads and processes never share one.
std::string TemporaryBeside(const std::string& path, unsigned count) {
  const std::size_t slash = path.rfind('/');
  const std::size_t leaf = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, leaf) + "." + path.substr(leaf) + "." + std::to_string(::getpid()) + "." +
         std::to_string(count) + ".part";
}

std::atomic<unsigned> temporaries{0};

}  // namespace

WholeFile::~WholeFile() {
  if (handle_ >= 0) ::close(Fd(handle_));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

WholeFile::Result WholeFile::Open(const std::string& path, const InputFile& source) {
  path_ = path;
  Facts script;
  if (!FactsOfDescriptor(Fd(source.handle_), script)) {
    failure_ = errno;
    return Result::kFailed;
  }
  Facts named;
  if (FactsOfPath(path.c_str(), named)) {
    if (SameFile(named, script)) return Result::kSameAsSource;
    if (S_ISDIR(named.st.st_mode)) {
      failure_ = EISDIR;
      return Result::kFailed;
    }
    if (!S_ISREG(named.st.st_mode)) {
      // A device or a pipe: written as it stands, once it is known to be
      // another file than the script.
      bool created = false;
      const int fd = OpenForWriting(path.c_str(), created);
      Facts opened;
      if (fd < 0 || !FactsOfDescriptor(fd, opened)) {
        failure_ = errno;
        if (fd >= 0) ::close(fd);
        return Result::kFailed;
      }
      handle_ = fd;
      return SameFile(opened, script) ? Result::kSameAsSource : Result::kDone;
    }
  }
  for (int tries = 0; tries < 100; ++tries) {
    std::string temporary = TemporaryBeside(path, temporaries++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      handle_ = fd;
      temporary_ = std::move(temporary);
      return Result::kDone;
    }
    if (errno != EEXIST) break;
  }
  failure_ = errno;
  return Result::kFailed;
}

bool WholeFile::Write(const char* data, std::size_t n) {
  return WriteAll(Fd(handle_), data, n, failure_);
}

WholeFile::Result WholeFile::Finish(const InputFile& source) {
  const int fd = Fd(handle_);
  handle_ = -1;
  if (::close(fd) != 0 && failure_ == 0) failure_ = errno;
  if (failure_ != 0) return Result::kFailed;
  if (temporary_.empty()) return Result::kDone;
  // The name may have come to stand for the script since the file was
  // opened (a link made meanwhile): the script is never replaced.
  Facts script, named;
  if (FactsOfDescriptor(Fd(source.handle_), script) && FactsOfPath(path_.c_str(), named) &&
      SameFile(named, script)) {
    return Result::kSameAsSource;
  }
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    failure_ = errno;
    return Result::kFailed;
  }
  temporary_.clear();
  return Result::kDone;
}

std::string WholeFile::Failure() const {
  return failure_ == 0 ? std::string() : std::strerror(failure_);
}

}  // namespace io
