// Runs the ripdump binary as a user would, in a folder of its own, with
// standard input from a text and standard output and error kept.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/corpus.h"
#include "tests/run_vscr.h"

namespace ripdump::testing {

using vscr::testing::MakeTempDir;
using vscr::testing::Slurp;
using vscr::testing::WriteFile;

// Runs the program with files named .stdin, .stdout and .stderr in the given folder as its
// standard streams, waits for it to end, and returns what the output files then hold with its exit
// status. A Feed redirects or closes single streams. The Windows and POSIX definitions of Ripdump
// take the same arguments. The file names are fixed and the files are removed at the end, so runs
// that overlap need separate folders.
struct Ran {
  std::string out, err;
  int status;      // the exit status, or -1 when a signal ended it
  int signal = 0;  // the signal that ended it
};

// How the program is started, besides its arguments.
struct Feed {
  std::string input;                // standard input
  // Wins over output_to when both are set.
  bool output_closed = false;       // standard output a pipe whose reader has gone
  // The file must exist, since neither platform creates it here. A relative path is resolved in
  // the run's folder on POSIX, but in the caller's current folder on Windows.
  std::string output_to;            // standard output this file, appended to, when not empty
  bool input_left_closed = false;   // standard input closed, as `<&-` leaves it
  bool output_left_closed = false;  // standard output closed, as `>&-` leaves it
};

#ifdef _WIN32

inline Ran Ripdump(const std::vector<std::string>& args, const std::filesystem::path& dir,
                   const Feed& feed = {}) {
  namespace fs = std::filesystem;
  const std::wstring program = fs::absolute(RIPDUMP_BINARY).wstring();
  // Not const, because CreateProcessW may write to the command line it is given.
  std::wstring command = vscr::testing::Quoted(program);
  for (const std::string& a : args) command += L" " + vscr::testing::Quoted(vscr::testing::Wide(a));
  WriteFile(dir / ".stdin", feed.input);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  auto open = [&](const char* name, DWORD access, DWORD how) {
    return CreateFileW((dir / name).wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, how, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE in = open(".stdin", GENERIC_READ, OPEN_EXISTING);
  // Append access without general write access makes every write land at the file's end.
  HANDLE out = feed.output_to.empty()
                   ? open(".stdout", GENERIC_WRITE, CREATE_ALWAYS)
                   : CreateFileW(vscr::testing::Wide(feed.output_to).c_str(),
                                 FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE err = open(".stderr", GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE pipe_read = nullptr;
  if (feed.output_closed) {
    CloseHandle(out);
    // The reading end is closed before the program starts, so its writes find no reader.
    if (!CreatePipe(&pipe_read, &out, &inherit, 0)) std::abort();
    CloseHandle(pipe_read);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = feed.input_left_closed ? nullptr : in;
  startup.hStdOutput = feed.output_left_closed ? nullptr : out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      dir.wstring().c_str(), &startup, &process)) {
    std::abort();
  }
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  // The output files are complete only once the process has ended.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  // When standard output went elsewhere or was closed, Ran::out is left empty.
  const bool kept = !feed.output_closed && !feed.output_left_closed && feed.output_to.empty();
  Ran ran{kept ? Slurp(dir / ".stdout") : std::string(), Slurp(dir / ".stderr"),
          static_cast<int>(status)};
  for (const char* name : {".stdin", ".stdout", ".stderr"}) fs::remove(dir / name);
  return ran;
}

#else

inline Ran Ripdump(const std::vector<std::string>& args, const std::filesystem::path& dir,
                   const Feed& feed = {}) {
  namespace fs = std::filesystem;
  WriteFile(dir / ".stdin", feed.input);
  int gone[2] = {-1, -1};
  if (feed.output_closed) {
    if (pipe(gone) != 0) std::abort();
    // Closed before the fork, so that neither process holds a reading end.
    close(gone[0]);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // A failed setup shows up as status 127; _exit leaves alone the stdio buffers copied from the
    // parent.
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int in = open(".stdin", O_RDONLY);
    const int out = feed.output_closed       ? gone[1]
                    : feed.output_to.empty() ? open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                             : open(feed.output_to.c_str(), O_WRONLY | O_APPEND);
    const int err = open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Closed only after the opens and dup2 calls, as open would otherwise hand out the freed
    // descriptor again.
    if (feed.input_left_closed) close(0);
    if (feed.output_left_closed) close(1);
    // An ignored SIGPIPE would survive execv. With the default action, writing to the readerless
    // pipe ends the program, giving status -1 and signal SIGPIPE.
    signal(SIGPIPE, SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(RIPDUMP_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Returns only on failure, which then falls through to status 127.
    execv(RIPDUMP_BINARY, argv.data());
    _exit(127);
  }
  if (gone[1] >= 0) close(gone[1]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  const bool kept = !feed.output_closed && !feed.output_left_closed && feed.output_to.empty();
  Ran ran{kept ? Slurp(dir / ".stdout") : std::string(), Slurp(dir / ".stderr"),
          WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1,
          WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0};
  for (const char* name : {".stdin", ".stdout", ".stderr"}) fs::remove(dir / name);
  return ran;
}

#endif

}  // namespace ripdump::testing
