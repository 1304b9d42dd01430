// Runs the vscr binary as a user would, in a folder of its own.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/corpus.h"

namespace vscr::testing {

struct Outcome {
  std::string console;
  int status;
};

// `text` as the platform keeps text written in text mode, as the listing
// and the console are: on Windows each line feed is stored as CR LF.
inline std::string Lines(std::string_view text) {
#ifdef _WIN32
  std::string stored;
  for (char c : text) {
    if (c == '\n') stored += '\r';
    stored += c;
  }
  return stored;
#else
  return std::string(text);
#endif
}

// The text of a listing or of the console as the program wrote it, its line
// ends turned back into line feeds: on Windows each CR LF. A line feed
// stored there without its CR is shown as "<LF>", so that it fails.
inline std::string Text(std::string_view stored) {
#ifdef _WIN32
  std::string text;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
    if (stored[i] == '\n' && (i == 0 || stored[i - 1] != '\r')) {
      text += "<LF>";
      continue;
    }
    text += stored[i];
  }
  return text;
#else
  return std::string(stored);
#endif
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// A new empty folder for a test.
inline std::filesystem::path MakeTempDir() {
  std::random_device random;
  for (;;) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vscr-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(dir)) return dir;
  }
}

#ifdef _WIN32

inline std::wstring Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// One argument on a Windows command line, quoted as the C runtime reads it
// back: backslashes are literal unless they come before a quote.
inline std::wstring Quoted(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// The "\\?\" form of the full path of `path`: the very file named, even
// one that Windows takes for a device (con.rip, nul.txt) or past MAX_PATH.
inline std::wstring VerbatimPath(const std::filesystem::path& path) {
  return L"\\\\?\\" + std::filesystem::absolute(path).make_preferred().wstring();
}

// Makes the folder, or writes the file, at the "\\?\" form of `path`.
inline void MakeFolderVerbatim(const std::filesystem::path& path) {
  CreateDirectoryW(VerbatimPath(path).c_str(), nullptr);
}
inline void WriteFileVerbatim(const std::filesystem::path& path, const std::string& text) {
  const HANDLE file = CreateFileW(VerbatimPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) std::abort();
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}
// Removes the file, or the empty folder, at the "\\?\" form of `path`:
// std::filesystem would remove the device of a name such as con.rip, and
// not the file, and never end.
inline void RemoveVerbatim(const std::filesystem::path& path) {
  if (!DeleteFileW(VerbatimPath(path).c_str())) RemoveDirectoryW(VerbatimPath(path).c_str());
}
inline std::string SlurpVerbatim(const std::filesystem::path& path) {
  const HANDLE file = CreateFileW(VerbatimPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(none)";
  std::string text;
  char buf[4096];
  for (DWORD n; ReadFile(file, buf, sizeof buf, &n, nullptr) && n > 0;) text.append(buf, n);
  CloseHandle(file);
  return text;
}

// Runs vscr.exe with `args` (UTF-16, as Windows hands them) in `dir` and
// collects its standard output.
inline Outcome VscrWide(const std::vector<std::wstring>& args, const std::filesystem::path& dir) {
  const std::wstring program = std::filesystem::absolute(VSCR_BINARY).wstring();
  std::wstring command = Quoted(program);
  for (const std::wstring& a : args) command += L" " + Quoted(a);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) std::abort();
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      dir.wstring().c_str(), &startup, &process)) {
    std::abort();
  }
  CloseHandle(write_end);
  Outcome run;
  char buf[4096];
  for (DWORD n; ReadFile(read_end, buf, sizeof buf, &n, nullptr) && n > 0;)
    run.console.append(buf, n);
  CloseHandle(read_end);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  run.status = static_cast<int>(status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return run;
}

// The same with `args` in UTF-8.
inline Outcome Vscr(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::vector<std::wstring> wide;
  for (const std::string& a : args) wide.push_back(Wide(a));
  return VscrWide(wide, dir);
}

#else

// How the program is started, besides its arguments.
struct Start {
  bool streams_closed = false;  // descriptors 0, 1 and 2 closed, as a daemon may run it
  rlim_t file_size_limit = RLIM_INFINITY;
  rlim_t data_limit = RLIM_INFINITY;           // RLIMIT_DATA
  rlim_t address_space_limit = RLIM_INFINITY;  // RLIMIT_AS
  bool console_closed = false;                 // standard output a pipe whose reader has gone
  // Standard input a socket that holds this text, its writer gone.
  std::optional<std::string> socket_input = std::nullopt;
  bool closed_socket_3 = false;  // descriptor 3 a socket whose other end has gone
};

// Runs vscr with `args` in `dir` and collects its standard output.
inline Outcome Vscr(const std::vector<std::string>& args, const std::filesystem::path& dir,
                    const Start& start = {}) {
  int out[2];
  if (pipe(out) != 0) std::abort();
  // Sockets made, and filled or closed, before the child starts: nothing
  // then depends on when it reads or writes.
  int input[2] = {-1, -1}, closed[2] = {-1, -1};
  if (start.socket_input) {
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, input) != 0) std::abort();
    const std::string& text = *start.socket_input;
    if (write(input[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      std::abort();
    close(input[1]);
  }
  if (start.closed_socket_3) {
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, closed) != 0) std::abort();
    close(closed[1]);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (start.streams_closed) {
      for (int fd = 0; fd <= 2; ++fd) close(fd);
    }
    if (start.console_closed) {
      int gone[2];
      if (pipe(gone) != 0) _exit(127);
      close(gone[0]);
      dup2(gone[1], 1);
      close(gone[1]);
    }
    if (start.socket_input) {
      dup2(input[0], 0);
      close(input[0]);
    }
    if (start.closed_socket_3) {
      dup2(closed[0], 3);
      if (closed[0] != 3) close(closed[0]);
    }
    const rlimit limit{start.file_size_limit, start.file_size_limit};
    if (start.file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    const rlimit data{start.data_limit, start.data_limit};
    if (start.data_limit != RLIM_INFINITY && setrlimit(RLIMIT_DATA, &data) != 0) _exit(127);
    const rlimit space{start.address_space_limit, start.address_space_limit};
    if (start.address_space_limit != RLIM_INFINITY && setrlimit(RLIMIT_AS, &space) != 0) {
      _exit(127);
    }
    std::vector<char*> argv{const_cast<char*>(VSCR_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(VSCR_BINARY, argv.data());
    _exit(127);
  }
  close(out[1]);
  if (input[0] >= 0) close(input[0]);
  if (closed[0] >= 0) close(closed[0]);
  Outcome run;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
    run.console.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return run;
}

#endif

}  // namespace vscr::testing
