// Memory stays flat however long the script: nothing is held but the
// buffers and the tables.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <string>

#include "tests/sanitizers.h"

namespace {

using testing_build::WhyNoMemoryTest;

#ifndef _WIN32
// Streams `bytes` of script into vscr through a pipe, the listing going to
// /dev/null, and returns vscr's peak resident memory in KiB.
long PeakKiB(std::size_t bytes) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_fds[0], 0);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    execl(VSCR_BINARY, VSCR_BINARY, "/dev/stdin", "/dev/null", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[0]);
  // A block of every kind of command, repeated.
  std::string block;
  while (block.size() < 60000) {
    block += "!|c0F|L00001010|X0A0B|P0300000A000A0A|@0A14Some text|1U0A0A1E142T00Go\r\n";
    block += "!|1M0000002Z1Z1100000HELLO^M|1B00000200LC060F00080F0100000F07000000|Y010002\r\n";
  }
  signal(SIGPIPE, SIG_IGN);
  for (std::size_t sent = 0; sent < bytes;) {
    const std::size_t n = std::min(block.size(), bytes - sent);
    if (write(pipe_fds[1], block.data(), n) != static_cast<ssize_t>(n)) break;
    sent += n;
  }
  close(pipe_fds[1]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return usage.ru_maxrss;
}

#endif

TEST(Memory, FlatFromAKilobyteToAGigabyte) {
#ifdef _WIN32
  GTEST_SKIP() << "peak memory is measured on POSIX systems only";
#else
  if (const char* why = WhyNoMemoryTest()) GTEST_SKIP() << why;
  // Past a few megabytes the threads that read ahead and write behind
  // start, each with its blocks; from there on memory stays where it is.
  const long small = PeakKiB(1000);
  const long medium = PeakKiB(std::size_t{64} << 20);
  const long large = PeakKiB(std::size_t{1} << 30);
  std::printf(
      "peak resident memory: %ld KiB for 1 KB of script, %ld KiB for 64 MiB, %ld KiB for 1 GiB\n",
      small, medium, large);
  // The child's figure includes this test binary's pages up to the exec,
  // the same for every run.
  EXPECT_LE(large - medium, 256) << "64 MiB: " << medium << " KiB, 1 GiB: " << large << " KiB";
  EXPECT_LE(large - small, 3072) << "1 KB: " << small << " KiB, 1 GiB: " << large << " KiB";
  EXPECT_LT(large, 4096);
#endif
}

}  // namespace
