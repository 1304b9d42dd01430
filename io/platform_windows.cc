// The console and the files on Windows. Paths come and go in UTF-8 and are
// opened through the wide-character API; the listing is written in text
// mode, every line feed stored as CR LF.
#include <windows.h>

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "io/platform.h"

namespace io {
namespace {

// UTF-16 as Windows hands it, in UTF-8, without loss: a surrogate that is
// not one of a pair (Windows allows them in names) keeps its own three
// bytes (as WTF-8 does), which are not UTF-8 and so open nothing.
std::string Utf8(const wchar_t* wide) {
  std::string utf8;
  for (const wchar_t* at = wide; *at != 0; ++at) {
    char32_t c = static_cast<char16_t>(*at);
    const auto next = static_cast<char16_t>(at[1]);
    if (c >= 0xD800 && c < 0xDC00 && next >= 0xDC00 && next < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
      ++at;
    }
    auto byte = [&](char32_t bits) { utf8 += static_cast<char>(bits); };
    if (c < 0x80) {
      byte(c);
    } else if (c < 0x800) {
      byte(0xC0 | (c >> 6));
      byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      byte(0xE0 | (c >> 12));
      byte(0x80 | ((c >> 6) & 0x3F));
      byte(0x80 | (c & 0x3F));
    } else {
      byte(0xF0 | (c >> 18));
      byte(0x80 | ((c >> 12) & 0x3F));
      byte(0x80 | ((c >> 6) & 0x3F));
      byte(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

// A path in UTF-16, or nothing (which opens nothing) when it is not UTF-8
// that turns back into itself: a name that cannot be converted without
// loss must not open another file.
std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), n);
  if (Utf8(wide.c_str()) != utf8) return {};
  return wide;
}

// The "\\?\" form of the full path of `utf8`, which opens exactly the
// file named: without it Windows takes a name such as con.rip, nul.txt or
// aux.rip for a device in any folder, and a path past MAX_PATH for none.
// The full path is put together here, since GetFullPathNameW makes the
// device of such a name. Paths already in a device's form ("\\.\pipe\x",
// "\\?\...") stay as they are. Empty (opening nothing) for a name that
// UTF-16 cannot hold.
std::wstring Verbatim(std::string_view utf8) {
  std::wstring path = Wide(utf8);
  if (path.empty()) return path;
  if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\")) return path;
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  auto letter = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); };
  std::wstring full;
  if (path.starts_with(L"\\\\")) {
    full = path;  // \\server\share\...
  } else if (path.size() >= 3 && letter(path[0]) && path[1] == L':' && path[2] == L'\\') {
    full = path;
  } else {
    // Relative to the current folder, to the current folder of a drive
    // ("D:x"), or to the current drive's root ("\x").
    const std::wstring drive =
        path.size() >= 2 && letter(path[0]) && path[1] == L':' ? path.substr(0, 2) : std::wstring();
    wchar_t here[32768];
    DWORD n = drive.empty() ? ::GetCurrentDirectoryW(32768, here)
                            : ::GetFullPathNameW(drive.c_str(), 32768, here, nullptr);
    if (n == 0 || n >= 32768) return {};
    full.assign(here, n);
    const std::wstring rest = path.substr(drive.size());
    if (!drive.empty() || !rest.starts_with(L'\\')) {
      full += L'\\';
      full += rest;
    } else if (full.starts_with(L"\\\\")) {
      // The root of a share: \\server\share.
      const std::size_t share = full.find(L'\\', full.find(L'\\', 2) + 1);
      full = full.substr(0, share) + rest;
    } else {
      full = full.substr(0, 2) + rest;
    }
  }
  // "." and ".." resolved, empty names dropped: the "\\?\" form does
  // neither. The root (a drive, or a share's two names) is kept.
  const bool unc = full.starts_with(L"\\\\");
  std::vector<std::wstring> names;
  std::size_t kept = unc ? 2 : 1;
  for (std::size_t at = unc ? 2 : 0; at <= full.size();) {
    std::size_t end = full.find(L'\\', at);
    if (end == std::wstring::npos) end = full.size();
    std::wstring name = full.substr(at, end - at);
    at = end + 1;
    if (name.empty() || name == L".") continue;
    if (name == L"..") {
      if (names.size() > kept) names.pop_back();
      continue;
    }
    names.push_back(std::move(name));
  }
  std::wstring verbatim = unc ? L"\\\\?\\UNC" : L"\\\\?";
  for (const std::wstring& name : names) verbatim += L'\\' + name;
  if (names.size() == kept) verbatim += L'\\';  // the root itself
  return verbatim;
}

// A handle held as a number; -1, for none, is INVALID_HANDLE_VALUE.
HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
std::intptr_t Number(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// What names one file on Windows, however its path is written (letter
// case, "/" or "\", relative or absolute, a drive letter or its UNC or
// "\\?\" form, a short 8.3 name, a hard or symbolic link): the volume's
// serial number and the file's ID on it.
struct Identity {
  ULONGLONG volume = 0;
  unsigned char id[16] = {};
};

bool IdentityOf(HANDLE file, Identity& identity) {
  FILE_ID_INFO info{};
  if (::GetFileInformationByHandleEx(file, FileIdInfo, &info, sizeof info)) {
    identity.volume = info.VolumeSerialNumber;
    std::memcpy(identity.id, info.FileId.Identifier, sizeof identity.id);
    return true;
  }
  // Before Windows 8, and on file systems without 128-bit IDs.
  BY_HANDLE_FILE_INFORMATION old{};
  if (!::GetFileInformationByHandle(file, &old)) return false;
  identity.volume = old.dwVolumeSerialNumber;
  std::memcpy(identity.id, &old.nFileIndexLow, sizeof old.nFileIndexLow);
  std::memcpy(identity.id + 4, &old.nFileIndexHigh, sizeof old.nFileIndexHigh);
  return true;
}

// Two files whose identity cannot be read (devices such as NUL) are taken
// for two files.
bool SameFile(HANDLE a, HANDLE b) {
  Identity first, second;
  return IdentityOf(a, first) && IdentityOf(b, second) && first.volume == second.volume &&
         std::memcmp(first.id, second.id, sizeof first.id) == 0;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(Utf8(argv[i]));
  return args;
}

void WriteToConsole(std::string_view text) {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (IsConsole(out)) {
    // A console window shows the text in UTF-16, whatever its code page.
    // Converted a piece at a time on the stack, each piece ending between
    // two characters: nothing here may fail for want of memory.
    std::fflush(stdout);
    wchar_t wide[1024];  // a piece's bytes are at least as many as its UTF-16 units
    while (!text.empty()) {
      std::size_t take = text.size() < std::size(wide) ? text.size() : std::size(wide);
      while (take < text.size() && take > 1 && (text[take] & 0xC0) == 0x80) --take;
      const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(take), wide,
                                          static_cast<int>(std::size(wide)));
      DWORD written = 0;
      if (n > 0) ::WriteConsoleW(out, wide, static_cast<DWORD>(n), &written, nullptr);
      text.remove_prefix(take);
    }
  } else {
    // A file or a pipe takes the UTF-8 bytes; stdout is in text mode.
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
}

void WriteToStandardError(std::string_view text) {
  const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
  if (IsConsole(err)) {
    const std::wstring wide = Wide(text);
    DWORD written = 0;
    ::WriteConsoleW(err, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
}

namespace {

std::string MessageOf(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = n > 0 ? Utf8(text) : "error " + std::to_string(code);
  ::LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == '.' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

std::string LastError() { return MessageOf(::GetLastError()); }

namespace {
ClosedPipes closed_pipes = ClosedPipes::kFailTheWrite;
}  // namespace

void SetUpProcess(ClosedPipes pipes) {
  // No dialog box for a drive without a disk: the open just fails.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  closed_pipes = pipes;
}

int UsableProcessors() {
  DWORD_PTR process = 0, system = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0) {
    return std::popcount(static_cast<std::uintptr_t>(process));
  }
  SYSTEM_INFO info{};
  ::GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? static_cast<int>(info.dwNumberOfProcessors) : 1;
}

InputFile::~InputFile() {
  if (handle_ != -1 && owned_) ::CloseHandle(Handle(handle_));
}

namespace {

// A standard stream's handle, or false with the error of an invalid handle
// when the caller left it closed.
bool StandardHandle(DWORD which, std::intptr_t& handle) {
  const HANDLE standard = ::GetStdHandle(which);
  if (standard == nullptr || standard == INVALID_HANDLE_VALUE) {
    ::SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  handle = Number(standard);
  return true;
}

}  // namespace

bool InputFile::OpenStandardInput() {
  owned_ = false;
  return StandardHandle(STD_INPUT_HANDLE, handle_);
}

bool InputFile::Open(const char* path) {
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE file =
      ::CreateFileW(Verbatim(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = Number(file);
  return true;
}

InputFile::Found InputFile::OpenFound(const char* path) {
  if (!Open(path)) return Found::kFailed;
  if (::GetFileType(Handle(handle_)) != FILE_TYPE_DISK) {
    ::CloseHandle(Handle(handle_));
    handle_ = -1;
    return Found::kNotRegular;
  }
  return Found::kOpened;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Verbatim(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool MakeFolder(const std::string& path, std::string& why) {
  if (::CreateDirectoryW(Verbatim(path).c_str(), nullptr) ||
      (::GetLastError() == ERROR_ALREADY_EXISTS && IsFolder(path)))
    return true;
  why = LastError();
  return false;
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& reason) {
  std::wstring pattern = Verbatim(path);
  if (pattern.empty()) {
    reason = MessageOf(ERROR_INVALID_NAME);
    return false;
  }
  if (!pattern.ends_with(L'\\')) pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    reason = LastError();
    return false;
  }
  DWORD failure = 0;
  for (;;) {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") {
      const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
      // A link to a folder (or a junction) is not walked into; a link to a
      // file is read, and its opening says whether it leads anywhere.
      FolderEntry::Kind kind = FolderEntry::Kind::kFile;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        kind = link ? FolderEntry::Kind::kOther : FolderEntry::Kind::kFolder;
      }
      entries.push_back({Utf8(found.cFileName), kind, link, {}});
    }
    if (!::FindNextFileW(search, &found)) {
      failure = ::GetLastError();
      break;
    }
  }
  ::FindClose(search);
  if (failure == ERROR_NO_MORE_FILES) return true;
  reason = MessageOf(failure);
  return false;
}

long InputFile::Read(char* buf, std::size_t cap) {
  DWORD got = 0;
  const auto want = static_cast<DWORD>(cap < (1u << 30) ? cap : (1u << 30));
  if (!::ReadFile(Handle(handle_), buf, want, &got, nullptr)) {
    const DWORD code = ::GetLastError();
    if (code == ERROR_BROKEN_PIPE) return 0;  // a pipe's writer has gone: the end
    failure_ = static_cast<int>(code);
    return -1;
  }
  return static_cast<long>(got);
}

std::string InputFile::Failure() const {
  return failure_ == 0 ? std::string() : MessageOf(static_cast<DWORD>(failure_));
}

OutputFile::~OutputFile() {
  if (handle_ != -1 && owned_) ::CloseHandle(Handle(handle_));
}

bool OutputFile::OpenStandardOutput(LineEnds ends) {
  std::fflush(stdout);
  owned_ = false;
  if (!StandardHandle(STD_OUTPUT_HANDLE, handle_)) return false;
  text_ = ends == LineEnds::kText;
  if (text_) expanded_ = std::make_unique<char[]>(2 * kPiece);
  regular_ = ::GetFileType(Handle(handle_)) == FILE_TYPE_DISK;
  return true;
}

bool OutputFile::Writes(const InputFile& input) const {
  return regular_ && SameFile(Handle(handle_), Handle(input.handle_));
}

namespace {

// Writes all `n` bytes, or returns false with the system's code of the
// failure in `failure`, if it holds none yet. A pipe whose reader has gone
// may end the program instead.
bool WriteAll(HANDLE file, const char* data, std::size_t n, int& failure) {
  while (n > 0) {
    DWORD done = 0;
    const auto want = static_cast<DWORD>(n < (1u << 30) ? n : (1u << 30));
    if (!::WriteFile(file, data, want, &done, nullptr) || done == 0) {
      const DWORD code = done == 0 && ::GetLastError() == 0 ? ERROR_WRITE_FAULT : ::GetLastError();
      if ((code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE) &&
          closed_pipes == ClosedPipes::kEndTheProgram) {
        ::ExitProcess(kStatusReaderGone);
      }
      if (failure == 0) failure = static_cast<int>(code);
      return false;
    }
    data += done;
    n -= done;
  }
  return true;
}

// Reads up to `n` bytes of `file` at `at`, however its pointer stands.
bool ReadAt(HANDLE file, char* data, DWORD n, long long at, DWORD& got) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(at & 0xFFFFFFFF);
  where.OffsetHigh = static_cast<DWORD>(at >> 32);
  return ::ReadFile(file, data, n, &got, &where) != 0;
}

// Whether the disk file `path`, opened for writing as `written`, holds
// exactly the bytes of the disk file `source` reads, and is not empty:
// read through a handle of its own, and the source at offsets with its
// pointer put back. False when either cannot be read.
bool SameBytes(HANDLE source, const std::wstring& path, HANDLE written) {
  LARGE_INTEGER a{}, b{};
  if (::GetFileType(source) != FILE_TYPE_DISK || ::GetFileType(written) != FILE_TYPE_DISK ||
      !::GetFileSizeEx(source, &a) || !::GetFileSizeEx(written, &b) || a.QuadPart != b.QuadPart ||
      a.QuadPart == 0)
    return false;
  const HANDLE copy = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (copy == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER stood{};
  const LARGE_INTEGER none{};
  ::SetFilePointerEx(source, none, &stood, FILE_CURRENT);
  // Small pieces, on the stack: nothing here may ask for memory.
  char x[16 * 1024], y[sizeof x];
  bool same = true;
  for (long long at = 0; same && at < a.QuadPart;) {
    DWORD n = 0, m = 0;
    same = ReadAt(source, x, sizeof x, at, n) && n > 0 && ReadAt(copy, y, n, at, m) && m == n &&
           std::memcmp(x, y, n) == 0;
    at += n;
  }
  ::SetFilePointerEx(source, stood, nullptr, FILE_BEGIN);
  ::CloseHandle(copy);
  return same;
}

}  // namespace

OutputFile::OpenResult OutputFile::Open(const char* path, const InputFile& source) {
  const std::wstring wide = Verbatim(path);
  // Taken before the file is touched: a process short of memory stops
  // with the file as it was.
  expanded_ = std::make_unique<char[]>(2 * kPiece);
  // Opened for writing first, and compared on the handle that is kept: a
  // named pipe of one instance has no second one to give. Only once it is
  // known to be another file is it truncated.
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // A script that cannot be opened for writing is still refused as the
    // same file: checked by name, without any right to it.
    const HANDLE existing = ::CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
      const bool same = SameFile(existing, Handle(source.handle_));
      ::CloseHandle(existing);
      if (same) return OpenResult::kSameAsSource;
    }
    return OpenResult::kFailed;
  }
  handle_ = Number(file);
  // Besides, a destination that is not empty and holds exactly the
  // script's bytes can only be the script or a copy of it, however a view
  // numbers its files: refused as the same file, it loses nothing.
  if (SameFile(file, Handle(source.handle_)) || SameBytes(Handle(source.handle_), wide, file)) {
    ::CloseHandle(file);
    handle_ = -1;
    return OpenResult::kSameAsSource;
  }
  // Whatever size it reports.
  if (::GetFileType(file) == FILE_TYPE_DISK && !::SetEndOfFile(file)) return OpenResult::kFailed;
  return OpenResult::kOpened;
}

bool OutputFile::Write(const char* data, std::size_t n) {
  if (!text_) return WriteAll(Handle(handle_), data, n, failure_);
  // Text mode: each line feed goes out as CR LF. The block is expanded a
  // piece at a time into a buffer of twice the piece, and each piece
  // written whole.
  while (n > 0) {
    const std::size_t take = n < kPiece ? n : kPiece;
    char* out = expanded_.get();
    for (const char *at = data, *end = data + take; at < end;) {
      const void* nl = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
      const char* stop = nl != nullptr ? static_cast<const char*>(nl) : end;
      std::memcpy(out, at, static_cast<std::size_t>(stop - at));
      out += stop - at;
      if (stop == end) break;
      *out++ = '\r';
      *out++ = '\n';
      at = stop + 1;
    }
    if (!WriteAll(Handle(handle_), expanded_.get(), static_cast<std::size_t>(out - expanded_.get()),
                  failure_))
      return false;
    data += take;
    n -= take;
  }
  return true;
}

std::string OutputFile::Failure() const {
  return failure_ == 0 ? std::string() : MessageOf(static_cast<DWORD>(failure_));
}

bool OutputFile::Close() {
  const HANDLE file = Handle(handle_);
  handle_ = -1;
  return owned_ ? ::CloseHandle(file) != 0 : true;
}

// ---------------------------------------------------------------------
// Terminals, the environment, and files put in place whole.

bool IsTerminal(StandardStream stream) {
  const DWORD which = stream == StandardStream::kInput    ? STD_INPUT_HANDLE
                      : stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE
                                                          : STD_ERROR_HANDLE;
  return IsConsole(::GetStdHandle(which));
}

bool EnvironmentVariable(const char* name, std::string& value) {
  const std::wstring wide = Wide(name);
  const DWORD n = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (n == 0) return false;
  std::wstring found(n, L'\0');
  const DWORD got = ::GetEnvironmentVariableW(wide.c_str(), found.data(), n);
  found.resize(got);
  value = Utf8(found.c_str());
  return true;
}

namespace {

// A name beside `path` that no other file has: in the same folder, so that
// the rename stays on one volume, and holding the process and a count so
// that threads and processes never share one.
std::string TemporaryBeside(const std::string& path, unsigned count) {
  const std::size_t slash = path.find_last_of("/\\:");
  const std::size_t leaf = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, leaf) + "." + path.substr(leaf) + "." +
         std::to_string(::GetCurrentProcessId()) + "." + std::to_string(count) + ".part";
}

std::atomic<unsigned> temporaries{0};

// Whether `path` names the file that `source` reads; `kind` is set to what
// is there (FILE_TYPE_UNKNOWN when nothing is) and `folder` to whether it
// is a folder.
bool NamesSource(const std::wstring& path, HANDLE source, DWORD& kind, bool& folder) {
  kind = FILE_TYPE_UNKNOWN;
  folder = false;
  const HANDLE existing = ::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (existing == INVALID_HANDLE_VALUE) return false;
  kind = ::GetFileType(existing);
  BY_HANDLE_FILE_INFORMATION info{};
  folder = ::GetFileInformationByHandle(existing, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool same = SameFile(existing, source);
  ::CloseHandle(existing);
  return same;
}

}  // namespace

WholeFile::~WholeFile() {
  if (handle_ != -1) ::CloseHandle(Handle(handle_));
  if (!temporary_.empty()) ::DeleteFileW(Verbatim(temporary_).c_str());
}

WholeFile::Result WholeFile::Open(const std::string& path, const InputFile& source) {
  path_ = path;
  const std::wstring wide = Verbatim(path);
  DWORD kind = FILE_TYPE_UNKNOWN;
  bool folder = false;
  if (NamesSource(wide, Handle(source.handle_), kind, folder)) return Result::kSameAsSource;
  if (folder) {
    failure_ = ERROR_DIRECTORY;
    return Result::kFailed;
  }
  if (kind != FILE_TYPE_UNKNOWN && kind != FILE_TYPE_DISK) {
    // A device or a pipe: written as it stands.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      failure_ = static_cast<int>(::GetLastError());
      return Result::kFailed;
    }
    handle_ = Number(file);
    return SameFile(file, Handle(source.handle_)) ? Result::kSameAsSource : Result::kDone;
  }
  for (int tries = 0; tries < 100; ++tries) {
    std::string temporary = TemporaryBeside(path, temporaries++);
    const HANDLE file = ::CreateFileW(Verbatim(temporary).c_str(), GENERIC_WRITE, kShareAll,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = Number(file);
      temporary_ = std::move(temporary);
      return Result::kDone;
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  failure_ = static_cast<int>(::GetLastError());
  return Result::kFailed;
}

bool WholeFile::Write(const char* data, std::size_t n) {
  return WriteAll(Handle(handle_), data, n, failure_);
}

WholeFile::Result WholeFile::Finish(const InputFile& source) {
  const HANDLE file = Handle(handle_);
  handle_ = -1;
  if (!::CloseHandle(file) && failure_ == 0) failure_ = static_cast<int>(::GetLastError());
  if (failure_ != 0) return Result::kFailed;
  if (temporary_.empty()) return Result::kDone;
  const std::wstring wide = Verbatim(path_);
  DWORD kind = FILE_TYPE_UNKNOWN;
  bool folder = false;
  if (NamesSource(wide, Handle(source.handle_), kind, folder)) return Result::kSameAsSource;
  if (!::MoveFileExW(Verbatim(temporary_).c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    failure_ = static_cast<int>(::GetLastError());
    return Result::kFailed;
  }
  temporary_.clear();
  return Result::kDone;
}

std::string WholeFile::Failure() const {
  return failure_ == 0 ? std::string() : MessageOf(static_cast<DWORD>(failure_));
}

}  // namespace io
