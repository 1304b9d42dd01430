// Runs the vscr binary as a user would, in a folder of its own.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/corpus.h"

namespace vscr::testing {

struct Outcome {
  std::string console;
  int status;
};

// How the program is started, besides its arguments.
struct Start {
  bool streams_closed = false;  // descriptors 0, 1 and 2 closed, as a daemon may run it
  rlim_t file_size_limit = RLIM_INFINITY;
};

// Runs vscr with `args` in `dir` and collects its standard output.
inline Outcome Vscr(const std::vector<std::string>& args, const std::filesystem::path& dir,
                    const Start& start = {}) {
  int out[2];
  if (pipe(out) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (start.streams_closed) {
      for (int fd = 0; fd <= 2; ++fd) close(fd);
    }
    const rlimit limit{start.file_size_limit, start.file_size_limit};
    if (start.file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(VSCR_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(VSCR_BINARY, argv.data());
    _exit(127);
  }
  close(out[1]);
  Outcome run;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
    run.console.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return run;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// A new empty folder under /tmp.
inline std::filesystem::path MakeTempDir() {
  char tmpl[] = "/tmp/vscr-test-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) std::abort();
  return tmpl;
}

}  // namespace vscr::testing
