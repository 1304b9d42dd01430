// Times ripdraw on a corpus of real scripts: -r over the whole corpus in
// one process against a loop of one process per script, both writing every
// picture into a folder; the drawing against the PNG encoding of each
// script, in this process, for the median script; and the peak memory of
// the run over the corpus.
//
//   ripdraw_bench --ripdraw PATH --corpus DIR [--rounds N] [--work DIR]
//
// Medians of N rounds (5 by default), the contenders alternating round by
// round. Seconds depend on the machine and what else it runs: compare the
// ratios of one run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "io/convert.h"
#include "io/memory.h"
#include "ripdraw/drawing.h"
#include "ripdraw/encode.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Runs argv, its standard streams /dev/null; returns its status and adds
// its peak memory in KiB to `peak_kb` (the largest seen).
int Run(const std::vector<std::string>& argv, long& peak_kb) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (int fd = 0; fd <= 2; ++fd)
    posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", args[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  peak_kb = std::max(peak_kb, usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The seconds one call of `work` takes, the least of enough calls to fill
// a tenth of a second (and at least three).
template <class Work>
double Least(Work&& work) {
  double least = 1e9;
  const auto start = Clock::now();
  for (int n = 0; n < 3 || Since(start) < 0.1; ++n) {
    const auto one = Clock::now();
    work();
    least = std::min(least, Since(one));
  }
  return least;
}

// A MegaNum of two digits.
std::string Pair(int v) {
  const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return {digits[v / 36 % 36], digits[v % 36]};
}

// A hostile script of `n` commands of one kind, each as costly as its kind
// can be made.
std::string Hostile(const std::string& kind, int n) {
  std::string script = "!|*\r\n";
  for (int i = 0; i < n; ++i) {
    if (kind == "fills") {
      // The whole screen filled, in another colour each time.
      script += "!|S01" + Pair(1 + i % 2) + "|F00000F\r\n";
    } else if (kind == "curves") {
      // The largest ellipse, arcs and a Bezier curve of the most segments.
      script += "!|=000000" + Pair(i % 2 ? 3 : 1) + "|O" + Pair(320) + Pair(175) + Pair(0) +
                Pair(360) + Pair(1295) + Pair(1295) + "|Z" + Pair(0) + Pair(0) + Pair(639) +
                Pair(0) + Pair(0) + Pair(349) + Pair(639) + Pair(349) + Pair(1295) + "\r\n";
    } else if (kind == "polygons") {
      // Filled polygons of the most points, from corner to corner.
      script += "!|pZZ";
      for (int k = 0; k < 1295; ++k) script += Pair(k % 2 ? 639 : 0) + Pair(k * 349 / 1294);
      script += "\r\n";
    } else {
      // The largest text: a stroke font at every size and the bitmap font
      // at the largest, a long line each.
      script += "!|Y" + Pair(i % 11) + "00" + Pair(10 + i % 26) + "00|@0000" +
                std::string(2000, static_cast<char>('A' + i % 26)) + "\r\n";
    }
  }
  return script;
}

// The corpus's lines: -r against a process per script, drawing against
// encoding, and peak memory.
void Corpus(const std::string& ripdraw, const std::vector<fs::path>& scripts,
            const std::string& corpus, const std::string& work, int rounds) {
  std::printf("%zu scripts under %s, %d rounds\n", scripts.size(), corpus.c_str(), rounds);

  // -r in one process against one process per script.
  std::vector<double> tree, loop, ratio;
  long tree_peak = 0, loop_peak = 0;
  for (int round = 0; round < rounds; ++round) {
    fs::remove_all(work);
    fs::create_directories(work + "/loop");
    auto start = Clock::now();
    Run({ripdraw, "-r", corpus, "-d", work + "/tree"}, tree_peak);
    tree.push_back(Since(start));
    start = Clock::now();
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      Run({ripdraw, "-o", work + "/loop/" + std::to_string(i) + ".png", scripts[i].string()},
          loop_peak);
    }
    loop.push_back(Since(start));
    ratio.push_back(tree.back() / loop.back());
  }
  fs::remove_all(work);
  std::printf("-r over the corpus:        %8.3f s  (one process, every processor)\n", Median(tree));
  std::printf("one process per script:    %8.3f s\n", Median(loop));
  std::printf("  -r / loop:               %8.3f  (least %.3f, greatest %.3f; target <= 0.25)\n",
              Median(ratio), *std::min_element(ratio.begin(), ratio.end()),
              *std::max_element(ratio.begin(), ratio.end()));
  std::printf(
      "peak memory of -r:         %8.1f MiB  (of one script alone: %.1f MiB; target <= 32)\n",
      static_cast<double>(tree_peak) / 1024, static_cast<double>(loop_peak) / 1024);

  // Drawing against encoding, script by script, in this process.
  struct Cost {
    double draw, encode;
    std::size_t bytes;
  };
  std::vector<Cost> costs;
  ripdraw::NoResources none;
  for (const fs::path& script : scripts) {
    const std::string bytes = Slurp(script);
    ripdraw::Picture picture;
    const double draw = Least([&] {
      io::MemoryInput in(bytes);
      io::Input input(in, false);
      picture = ripdraw::Picture{};
      ripdraw::Draw(input.source(), none, picture);
    });
    std::size_t png = 0;
    const double encode = Least([&] { png = ripdraw::EncodePicture(picture, 0).size(); });
    costs.push_back({draw, encode, bytes.size()});
    (void)png;
  }
  std::sort(costs.begin(), costs.end(),
            [](const Cost& a, const Cost& b) { return a.draw + a.encode < b.draw + b.encode; });
  const Cost& median = costs[costs.size() / 2];
  std::printf(
      "the median script (%zu bytes): drawing %.3f ms, encoding %.3f ms, "
      "drawing / encoding %.2f (target <= 1)\n",
      median.bytes, median.draw * 1e3, median.encode * 1e3, median.draw / median.encode);
  std::vector<double> draws, encodes;
  for (const Cost& c : costs) {
    draws.push_back(c.draw);
    encodes.push_back(c.encode);
  }
  std::printf("medians over the scripts: drawing %.3f ms, encoding %.3f ms\n", Median(draws) * 1e3,
              Median(encodes) * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  std::string ripdraw, corpus, work = (fs::temp_directory_path() / "ripdraw-bench").string();
  int rounds = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--ripdraw") ripdraw = argv[i + 1];
    if (option == "--corpus") corpus = argv[i + 1];
    if (option == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--work") work = argv[i + 1];
  }
  std::vector<fs::path> scripts;
  std::error_code error;
  for (fs::recursive_directory_iterator it(corpus, error), end; !error && it != end;
       it.increment(error)) {
    std::string extension = it->path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (it->is_regular_file() && extension == ".rip") scripts.push_back(it->path());
  }
  std::sort(scripts.begin(), scripts.end());
  ripdraw::NoResources none;
  if (ripdraw.empty() || scripts.empty()) {
    std::printf(
        "ripdraw_bench: no ripdraw or no scripts under the corpus '%s': its lines skipped\n",
        corpus.c_str());
  } else {
    Corpus(ripdraw, scripts, corpus, work, rounds);
  }

  // Hostile scripts: the time of each command does not grow with their
  // number, and is bounded by the screen.
  for (const char* kind : {"fills", "curves", "polygons", "text"}) {
    double per[2] = {};
    const int counts[2] = {200, 400};
    for (int k = 0; k < 2; ++k) {
      const std::string script = Hostile(kind, counts[k]);
      ripdraw::Picture picture;
      per[k] = Least([&] {
                 io::MemoryInput in(script);
                 io::Input input(in, false);
                 picture = ripdraw::Picture{};
                 ripdraw::Draw(input.source(), none, picture);
               }) /
               counts[k];
    }
    std::printf("hostile %-9s %8.3f ms a command for %d, %8.3f ms for %d (ratio %.2f)\n", kind,
                per[0] * 1e3, counts[0], per[1] * 1e3, counts[1], per[1] / per[0]);
  }
  return 0;
}
