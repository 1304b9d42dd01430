// A FUSE file system for the tests, whose entries fail as a failing disk or
// a network file system's do: `troubled_fs MOUNTPOINT` mounts it and returns.
//
//   /ok.rip          a script
//   /eio.rip         its status fails with EIO
//   /eacces.rip      its status fails with EACCES
//   /notes           its status fails with EIO, and it could be a folder
//   /sub/            its first reading gives a.rip, its second fails with EIO
//   /sub/a.rip       a script
//
// The listing of a folder gives no kinds, so that each entry's status is
// asked for.
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

constexpr char kScript[] = "!|c0F|#\n";

int GetAttr(const char* path, struct stat* st, fuse_file_info*) {
  const std::string_view p = path;
  std::memset(st, 0, sizeof *st);
  if (p == "/" || p == "/sub") {
    st->st_mode = S_IFDIR | 0755;
    st->st_nlink = 2;
    return 0;
  }
  if (p == "/ok.rip" || p == "/sub/a.rip") {
    st->st_mode = S_IFREG | 0644;
    st->st_nlink = 1;
    st->st_size = sizeof kScript - 1;
    return 0;
  }
  if (p == "/eio.rip" || p == "/notes") return -EIO;
  if (p == "/eacces.rip") return -EACCES;
  return -ENOENT;
}

int ReadDir(const char* path, void* buf, fuse_fill_dir_t fill, off_t offset, fuse_file_info*,
            fuse_readdir_flags) {
  const std::string_view p = path;
  if (p == "/") {
    if (offset > 0) return 0;
    int next = 0;
    for (const char* name : {".", "..", "ok.rip", "eio.rip", "eacces.rip", "notes", "sub"}) {
      if (fill(buf, name, nullptr, ++next, static_cast<fuse_fill_dir_flags>(0)) != 0) break;
    }
    return 0;
  }
  if (p == "/sub") {
    if (offset > 0) return -EIO;  // the second reading
    int next = 0;
    for (const char* name : {".", "..", "a.rip"}) {
      if (fill(buf, name, nullptr, ++next, static_cast<fuse_fill_dir_flags>(0)) != 0) break;
    }
    return 0;
  }
  return -ENOENT;
}

int Open(const char* path, fuse_file_info*) {
  const std::string_view p = path;
  return p == "/ok.rip" || p == "/sub/a.rip" ? 0 : -ENOENT;
}

int Read(const char*, char* buf, size_t size, off_t offset, fuse_file_info*) {
  const auto length = static_cast<off_t>(sizeof kScript - 1);
  if (offset >= length) return 0;
  const auto n =
      static_cast<size_t>(length - offset) < size ? static_cast<size_t>(length - offset) : size;
  std::memcpy(buf, kScript + offset, n);
  return static_cast<int>(n);
}

void* Init(fuse_conn_info* conn, fuse_config* config) {
  // Every status asked for afresh, and no listing that brings them along.
  conn->want &= ~FUSE_CAP_READDIRPLUS;
  config->attr_timeout = 0;
  config->entry_timeout = 0;
  config->negative_timeout = 0;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  fuse_operations operations{};
  operations.getattr = GetAttr;
  operations.readdir = ReadDir;
  operations.open = Open;
  operations.read = Read;
  operations.init = Init;
  return fuse_main(argc, argv, &operations, nullptr);
}
