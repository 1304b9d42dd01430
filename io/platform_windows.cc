// The console and the files on Windows. Paths come and go in UTF-8 and are
// opened through the wide-character API; the listing is written in text
// mode, every line feed stored as CR LF.
#include <windows.h>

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

bool StandardOutputIsTerminal() { return IsConsole(::GetStdHandle(STD_OUTPUT_HANDLE)); }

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

void InputFile::OpenStandardInput() {
  handle_ = Number(::GetStdHandle(STD_INPUT_HANDLE));
  owned_ = false;
}

bool InputFile::Open(const char* path) {
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE file =
      ::CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = Number(file);
  return true;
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

void OutputFile::OpenStandardOutput(LineEnds ends) {
  std::fflush(stdout);
  handle_ = Number(::GetStdHandle(STD_OUTPUT_HANDLE));
  owned_ = false;
  text_ = ends == LineEnds::kText;
  if (text_) expanded_ = std::make_unique<char[]>(2 * kPiece);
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

}  // namespace

OutputFile::OpenResult OutputFile::Open(const char* path, const InputFile& source) {
  const std::wstring wide = Wide(path);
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
  if (SameFile(file, Handle(source.handle_))) {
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

}  // namespace io
