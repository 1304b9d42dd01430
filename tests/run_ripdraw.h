// Runs the ripdraw binary as a user would, in a folder of its own: standard
// input from a text, standard output and error kept (or either one a
// terminal), the environment's RIPDRAW_FONTS as the case says, and at most
// so many bytes written to any file.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/run_ripdump.h"

namespace ripdraw::testing {

using ripdump::testing::Ran;
using vscr::testing::MakeTempDir;
using vscr::testing::Slurp;
using vscr::testing::WriteFile;

// How the program is started, besides its arguments.
struct Start {
  std::string input;                     // standard input
  std::optional<std::string> fonts_env;  // RIPDRAW_FONTS, unset when empty
  bool output_terminal = false;          // standard output a terminal
  bool error_terminal = false;           // standard error a terminal
  long long file_size_limit = -1;        // RLIMIT_FSIZE in bytes, when not negative
};

#ifdef _WIN32

inline Ran Ripdraw(const std::vector<std::string>& args, const std::filesystem::path& dir,
                   const Start& start = {}) {
  namespace fs = std::filesystem;
  const std::wstring program = fs::absolute(RIPDRAW_BINARY).wstring();
  std::wstring command = vscr::testing::Quoted(program);
  for (const std::string& a : args) command += L" " + vscr::testing::Quoted(vscr::testing::Wide(a));
  WriteFile(dir / ".stdin", start.input);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  auto open = [&](const char* name, DWORD access, DWORD how) {
    return CreateFileW((dir / name).wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, how, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE in = open(".stdin", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = open(".stdout", GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = open(".stderr", GENERIC_WRITE, CREATE_ALWAYS);
  SetEnvironmentVariableW(
      L"RIPDRAW_FONTS", start.fonts_env ? vscr::testing::Wide(*start.fonts_env).c_str() : nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      dir.wstring().c_str(), &startup, &process)) {
    std::abort();
  }
  SetEnvironmentVariableW(L"RIPDRAW_FONTS", nullptr);
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  Ran ran{Slurp(dir / ".stdout"), Slurp(dir / ".stderr"), static_cast<int>(status)};
  for (const char* name : {".stdin", ".stdout", ".stderr"}) fs::remove(dir / name);
  return ran;
}

#else

inline Ran Ripdraw(const std::vector<std::string>& args, const std::filesystem::path& dir,
                   const Start& start = {}) {
  namespace fs = std::filesystem;
  WriteFile(dir / ".stdin", start.input);
  // A terminal: the far end of a pseudo-terminal, which the child opens;
  // what it writes there is read here from the near end.
  int terminal = -1;
  if (start.output_terminal || start.error_terminal) {
    terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) std::abort();
  }
  // Opened here, and kept open until the child has ended: what it wrote
  // stays to be read (its few lines fit in the terminal's buffer).
  const int tty = terminal >= 0 ? open(ptsname(terminal), O_RDWR | O_NOCTTY) : -1;
  if (tty >= 0) {
    termios raw{};  // line feeds as they are written
    tcgetattr(tty, &raw);
    cfmakeraw(&raw);
    tcsetattr(tty, TCSANOW, &raw);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int in = open(".stdin", O_RDONLY);
    const int out =
        start.output_terminal ? tty : open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err =
        start.error_terminal ? tty : open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (start.fonts_env) {
      setenv("RIPDRAW_FONTS", start.fonts_env->c_str(), 1);
    } else {
      unsetenv("RIPDRAW_FONTS");
    }
    if (start.file_size_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(start.file_size_limit),
                         static_cast<rlim_t>(start.file_size_limit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    std::vector<char*> argv{const_cast<char*>(RIPDRAW_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(RIPDRAW_BINARY, argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  std::string shown;  // what reached the terminal
  if (terminal >= 0) {
    close(tty);
    char buf[4096];
    for (ssize_t n; (n = read(terminal, buf, sizeof buf)) > 0;)
      shown.append(buf, static_cast<std::size_t>(n));
    close(terminal);
  }
  Ran ran{start.output_terminal ? shown : Slurp(dir / ".stdout"),
          start.error_terminal ? shown : Slurp(dir / ".stderr"),
          WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1,
          WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0};
  for (const char* name : {".stdin", ".stdout", ".stderr"}) fs::remove(dir / name);
  return ran;
}

#endif

}  // namespace ripdraw::testing
