// Times vscr against the copy limit: what it costs just to read the script
// and write a listing of the same size with cat. Workloads: a synthetic mix
// of script commands and the real scripts of a corpus concatenated, each on
// all cores, on two and on one (taskset), and the corpus converted one
// script at a time (where start-up counts). With --baseline, another vscr
// (a build of an older commit, say) is timed beside it in every round,
// time against time and processor time against processor time. The floor
// is the converter's own processor time with nothing to write (listing to
// /dev/null, one core) over the copy limit: however the copies overlap
// with the conversion, a run cannot take less. With --ripdump, ripdump is
// timed the same way, its JSON Lines and its text, on the corpus mix on all
// cores, and with -r over the corpus folder against a shell loop of one cat
// per script.
//
//   vscr_bench [--size MB] [--rounds N] [--vscr PATH] [--baseline PATH] [--corpus DIR]
//              [--ripdump PATH] [--wine-exe PATH] [--work DIR]
//   vscr_bench --generate FILE [--size MB]     (only writes the synthetic script)
//
// --corpus is any folder of real scripts (*.rip, with its sub-folders);
// without one, the workloads of real scripts are skipped. The contenders
// alternate round by round; medians are reported, the ratios taken round
// by round, with the least and greatest of them. Seconds depend on the
// machine and on what else it runs: compare the ratios of one run.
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
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Timing {
  double seconds = 0;
  double user = 0;  // processor time in the program itself
  double sys = 0;   // and in the kernel on its behalf: reading, writing
  long peak_kb = 0;
};

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs argv with stdout/stdin as given (paths, "" for inherited) and returns
// wall time and peak memory.
Timing RunProcess(const std::vector<std::string>& argv, const std::string& in = "",
                  const std::string& out = "/dev/null") {
  // A new file each time: rewriting a large existing one costs the file
  // system a truncation, which would be timed along with the command.
  // And the page cache written back first, so that no run pays for the
  // write-back of the one before.
  if (out != "/dev/null") fs::remove(out);
  sync();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (!in.empty()) posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", args[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0)) {
    std::fprintf(stderr, "%s exited with status %d\n", argv[0].c_str(), WEXITSTATUS(status));
    std::exit(1);
  }
  return {seconds, Seconds(usage.ru_utime), Seconds(usage.ru_stime), usage.ru_maxrss};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Two base-36 digits.
std::string Num(std::mt19937& rng, int limit = 36 * 36) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const auto v = static_cast<unsigned>(rng() % static_cast<unsigned>(limit));
  return {kDigits[v / 36], kDigits[v % 36]};
}

std::string Cmd(const char* name, const std::string& fields) {
  std::string s = name;
  s += fields;
  return s;
}

// One command, in proportions close to those of real scripts: mostly lines,
// pixels and filled polygons, then colours, fills and the rest.
std::string Command(std::mt19937& rng) {
  const auto pick = static_cast<unsigned>(rng() % 1000);
  auto nums = [&](int n, int limit = 36 * 36) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Num(rng, limit);
    return s;
  };
  auto points = [&](const char* command) {
    const int n = 1 + static_cast<int>(rng() % 24);
    std::string s = command;
    s += '0';
    s += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n];
    s += nums(2 * n, 640);
    return s;
  };
  if (pick < 400) return Cmd("|L", nums(4, 640));
  if (pick < 640) return Cmd("|X", nums(2, 640));
  if (pick < 700) return points("|p");
  if (pick < 730) return points("|l");
  if (pick < 740) return points("|P");
  if (pick < 790) return Cmd("|c", nums(1, 16));
  if (pick < 830) return Cmd("|F", nums(2, 640) + nums(1, 16));
  if (pick < 850) return Cmd("|S", nums(1, 12) + nums(1, 16));
  if (pick < 870) return Cmd("|o", nums(4, 300));
  if (pick < 880) return Cmd("|B", nums(4, 640));
  if (pick < 890) return Cmd("|R", nums(4, 640));
  if (pick < 900) return Cmd("|C", nums(3, 300));
  if (pick < 905) return Cmd("|O", nums(6, 360));
  if (pick < 908) return Cmd("|A", nums(5, 360));
  if (pick < 920) return Cmd("|Y", nums(1, 10) + nums(1, 2) + nums(1, 8) + "00");
  if (pick < 945) return Cmd("|@", nums(2, 640) + "Welcome to the board");
  if (pick < 950) return Cmd("|w", nums(4, 80) + "10");
  if (pick < 960) return Cmd("|1U", nums(4, 640) + "1T00<>Files<>");
  if (pick < 965)
    return Cmd("|1B",
               nums(3, 5) + "00LC" + nums(1, 8) + nums(5, 16) + "0000" + nums(2, 16) + "000000");
  if (pick < 970) return Cmd("|1M00", nums(4, 640) + "1100000GOTO FILES^M");
  if (pick < 975) return "|1K|*";
  if (pick < 990) return Cmd("|=", nums(4));  // commands vscr passes over
  return "|e";
}

void Generate(const fs::path& path, std::size_t bytes) {
  std::mt19937 rng(1994);
  std::ofstream out(path, std::ios::binary);
  std::string line;
  std::size_t written = 0;
  while (written < bytes) {
    line.assign(1, '!');
    while (line.size() < 70) line += Command(rng);
    line += "\r\n";
    out << line;
    written += line.size();
  }
}

void Concatenate(const std::vector<fs::path>& scripts, const fs::path& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::size_t written = 0;
  while (written < bytes) {
    for (const fs::path& p : scripts) {
      std::ifstream in(p, std::ios::binary);
      out << in.rdbuf();
      written += fs::file_size(p);
    }
  }
}

struct Options {
  std::size_t megabytes = 100;
  int rounds = 11;
  std::string vscr = "vscr";
  std::string baseline;  // another vscr to time beside it, round by round
  std::string wine_exe;  // vscr.exe, timed under Wine beside vscr, for information
  std::string ripdump;   // ripdump, timed against its own copy limit
  fs::path corpus;
  fs::path work = fs::temp_directory_path() / "vscr-bench";
  fs::path generate;
};

// `argv` run on the processors `cpus` (a taskset list such as "0,1"), or
// wherever the system puts it when `cpus` is empty.
std::vector<std::string> On(const std::string& cpus, std::vector<std::string> argv) {
  if (cpus.empty()) return argv;
  argv.insert(argv.begin(), {"taskset", "-c", cpus});
  return argv;
}

// Peak resident memory of one run of `argv`, its output to `out`, in KiB.
// GNU time measures it without counting this program's pages, which a
// child shares until it starts the program; without it, the child's own
// figure is the upper bound.
long PeakKiB(const Options& opt, std::vector<std::string> argv, const std::string& out) {
  const fs::path report = opt.work / "peak.txt";
  if (fs::exists("/usr/bin/time")) {
    argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", report.string()});
    RunProcess(argv, "", out);
    std::ifstream in(report);
    long kib = 0;
    if (in >> kib) return kib;
    argv.erase(argv.begin(), argv.begin() + 5);
  }
  return RunProcess(argv, "", out).peak_kb;
}

long PeakKiB(const Options& opt, const fs::path& script, const fs::path& listing) {
  return PeakKiB(opt, {opt.vscr, script.string(), listing.string()}, "/dev/null");
}

// The median of the rounds' ratios, and their least and greatest.
std::string Ratio(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < a.size(); ++i) ratios.push_back(a[i] / b[i]);
  const auto [least, greatest] = std::minmax_element(ratios.begin(), ratios.end());
  char text[64];
  std::snprintf(text, sizeof text, "%5.2f (%.2f-%.2f)", Median(ratios), *least, *greatest);
  return text;
}

void Workload(const Options& opt, const std::string& name, const fs::path& script,
              const std::string& cores, const std::string& cpus) {
  const fs::path listing = opt.work / "listing.txt";
  const fs::path copy = opt.work / "copy.txt";
  std::vector<double> vscr_s, cpu_s, limit_s, base_s, base_cpu_s, alone_s;
  for (int round = 0; round <= opt.rounds; ++round) {  // round 0 warms the cache
    fs::remove(listing);
    const Timing t = RunProcess(On(cpus, {opt.vscr, script.string(), listing.string()}));
    Timing base;
    if (!opt.baseline.empty()) {
      fs::remove(listing);
      base = RunProcess(On(cpus, {opt.baseline, script.string(), listing.string()}));
    }
    const double limit = RunProcess(On(cpus, {"cat", script.string()})).seconds +
                         RunProcess(On(cpus, {"cat", listing.string()}), "", copy.string()).seconds;
    // The converter's own work, with nothing to write: however the copies
    // overlap with it, the whole run cannot take less.
    const double alone = RunProcess(On("0", {opt.vscr, script.string(), "/dev/null"})).user;
    if (round == 0) continue;
    vscr_s.push_back(t.seconds);
    cpu_s.push_back(t.user + t.sys);
    limit_s.push_back(limit);
    base_s.push_back(base.seconds);
    base_cpu_s.push_back(base.user + base.sys);
    alone_s.push_back(alone);
  }
  const double mb = static_cast<double>(fs::file_size(script)) / 1e6;
  std::printf(
      "%-10s %-9s %6.1f MB  vscr %6.3f s  copy limit %6.3f s  ratio %s  cpu %.3f s  floor %s",
      name.c_str(), cores.c_str(), mb, Median(vscr_s), Median(limit_s),
      Ratio(vscr_s, limit_s).c_str(), Median(cpu_s), Ratio(alone_s, limit_s).c_str());
  if (!opt.baseline.empty()) {
    std::printf("  | baseline %6.3f s, cpu %.3f s, vscr/baseline %s, cpu/baseline %s",
                Median(base_s), Median(base_cpu_s), Ratio(vscr_s, base_s).c_str(),
                Ratio(cpu_s, base_cpu_s).c_str());
  }
  std::printf("\n");
  std::fflush(stdout);
}

// vscr.exe under Wine beside vscr, on all cores: for information only, as
// Wine's own costs are in the figure.
void UnderWine(const Options& opt, const std::string& name, const fs::path& script) {
  const fs::path listing = opt.work / "listing.txt";
  std::vector<double> native_s, wine_s;
  for (int round = 0; round <= opt.rounds; ++round) {
    fs::remove(listing);
    const double native = RunProcess({opt.vscr, script.string(), listing.string()}).seconds;
    fs::remove(listing);
    const double wine =
        RunProcess({"/usr/lib/wine/wine64", opt.wine_exe, script.string(), listing.string()})
            .seconds;
    if (round == 0) continue;
    native_s.push_back(native);
    wine_s.push_back(wine);
  }
  std::printf("%-10s under Wine: vscr.exe %6.3f s, vscr %6.3f s, ratio %s (information only)\n",
              name.c_str(), Median(wine_s), Median(native_s), Ratio(wine_s, native_s).c_str());
}

// Memory should not grow with the script: the peak for the whole mix
// against the peak for its first kilobyte.
void Memory(const Options& opt, const std::string& name, const fs::path& script) {
  const fs::path start = opt.work / "start.rip";
  {
    std::ifstream in(script, std::ios::binary);
    std::ofstream out(start, std::ios::binary);
    std::string head(1000, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    out.write(head.data(), in.gcount());
  }
  const long small_peak = PeakKiB(opt, start, opt.work / "start.txt");
  const long peak = PeakKiB(opt, script, opt.work / "listing.txt");
  std::printf("%-10s peak memory %ld KiB for 1 KB, %ld KiB for %.1f MB\n", name.c_str(), small_peak,
              peak, static_cast<double>(fs::file_size(script)) / 1e6);
}

// ripdump in `format` over the corpus mix, its listing to a file, against
// reading the mix with cat and copying a file of the listing's size.
void RipdumpWorkload(const Options& opt, const std::string& format, const fs::path& script) {
  const fs::path listing = opt.work / "ripdump.out";
  const fs::path copy = opt.work / "copy.txt";
  std::vector<double> run_s, cpu_s, limit_s;
  for (int round = 0; round <= opt.rounds; ++round) {
    const Timing t =
        RunProcess({opt.ripdump, "--format=" + format, script.string()}, "", listing.string());
    const double limit = RunProcess({"cat", script.string()}).seconds +
                         RunProcess({"cat", listing.string()}, "", copy.string()).seconds;
    if (round == 0) continue;
    run_s.push_back(t.seconds);
    cpu_s.push_back(t.user + t.sys);
    limit_s.push_back(limit);
  }
  std::printf(
      "ripdump    %-9s %6.1f MB  ripdump %6.3f s  copy limit %6.3f s  ratio %s  cpu %.3f s"
      "  (listing %.1f MB)\n",
      format.c_str(), static_cast<double>(fs::file_size(script)) / 1e6, Median(run_s),
      Median(limit_s), Ratio(run_s, limit_s).c_str(), Median(cpu_s),
      static_cast<double>(fs::file_size(listing)) / 1e6);
  std::fflush(stdout);
}

// ripdump -r over the corpus folder, in one process, against a shell loop
// that runs one cat per script.
void RipdumpFolder(const Options& opt, const std::vector<fs::path>& scripts) {
  const fs::path listing = opt.work / "ripdump.out";
  std::vector<std::string> loop = {"sh", "-c", "for f in \"$@\"; do cat \"$f\"; done", "sh"};
  for (const fs::path& p : scripts) loop.push_back(p.string());
  std::vector<double> run_s, loop_s;
  for (int round = 0; round <= opt.rounds; ++round) {
    const double r =
        RunProcess({opt.ripdump, "-r", opt.corpus.string()}, "", listing.string()).seconds;
    const double l = RunProcess(loop, "", "/dev/null").seconds;
    if (round == 0) continue;
    run_s.push_back(r);
    loop_s.push_back(l);
  }
  std::printf("ripdump    -r        %6zu files  ripdump %6.3f s  cat loop %6.3f s  ratio %s\n",
              scripts.size(), Median(run_s), Median(loop_s), Ratio(run_s, loop_s).c_str());
}

void RipdumpMemory(const Options& opt, const fs::path& script) {
  const fs::path start = opt.work / "start.rip";
  const fs::path listing = opt.work / "ripdump.out";
  const long small_peak =
      PeakKiB(opt, {opt.ripdump, "--format=json", start.string()}, listing.string());
  const long peak = PeakKiB(opt, {opt.ripdump, "--format=json", script.string()}, listing.string());
  std::printf("ripdump    peak memory %ld KiB for 1 KB, %ld KiB for %.1f MB\n", small_peak, peak,
              static_cast<double>(fs::file_size(script)) / 1e6);
}

void Archive(const Options& opt, const std::vector<fs::path>& scripts) {
  const fs::path listing = opt.work / "one.txt";
  std::vector<double> vscr_s, cat_s, base_s;
  auto all = [&](const std::string& program) {
    double total = 0;
    for (const fs::path& p : scripts) {
      fs::remove(listing);
      total += RunProcess({program, p.string(), listing.string()}).seconds;
    }
    return total;
  };
  for (int round = 0; round <= opt.rounds; ++round) {
    const double v = all(opt.vscr);
    const double b = opt.baseline.empty() ? 0 : all(opt.baseline);
    double c = 0;
    for (const fs::path& p : scripts) {
      c += RunProcess({"cat", p.string()}, "", listing.string()).seconds;
    }
    if (round == 0) continue;
    vscr_s.push_back(v);
    cat_s.push_back(c);
    base_s.push_back(b);
  }
  std::printf("%-10s %-9s %6zu files  vscr %6.3f s  cat %6.3f s  ratio %s", "archive", "",
              scripts.size(), Median(vscr_s), Median(cat_s), Ratio(vscr_s, cat_s).c_str());
  if (!opt.baseline.empty()) {
    std::printf("  | baseline %6.3f s, vscr/baseline %s", Median(base_s),
                Ratio(vscr_s, base_s).c_str());
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--size")
      opt.megabytes = std::stoul(value);
    else if (flag == "--rounds")
      opt.rounds = std::stoi(value);
    else if (flag == "--vscr")
      opt.vscr = value;
    else if (flag == "--baseline")
      opt.baseline = value;
    else if (flag == "--wine-exe")
      opt.wine_exe = value;
    else if (flag == "--ripdump")
      opt.ripdump = value;
    else if (flag == "--corpus")
      opt.corpus = value;
    else if (flag == "--work")
      opt.work = value;
    else if (flag == "--generate")
      opt.generate = value;
    else {
      std::fprintf(
          stderr,
          "usage: %s [--size MB] [--rounds N] [--vscr PATH] [--baseline PATH] [--corpus DIR]\n"
          "          [--ripdump PATH] [--wine-exe PATH] [--work DIR]\n"
          "       %s --generate FILE [--size MB]\n",
          argv[0], argv[0]);
      return 2;
    }
  }
  const std::size_t bytes = opt.megabytes * 1000 * 1000;
  if (!opt.generate.empty()) {
    Generate(opt.generate, bytes);
    return 0;
  }
  fs::create_directories(opt.work);

  const fs::path synthetic = opt.work / "synthetic.rip";
  Generate(synthetic, bytes);
  std::vector<fs::path> scripts;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(opt.corpus, ec)) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (e.is_regular_file() && ext == ".RIP") scripts.push_back(e.path());
  }
  std::sort(scripts.begin(), scripts.end());
  const fs::path mix = opt.work / "corpus.rip";
  if (!scripts.empty()) Concatenate(scripts, mix, bytes);

  // All cores, two, and one: where the threads have room to overlap, and
  // where they have none.
  const bool pin = std::system("taskset -c 0 true > /dev/null 2>&1") == 0;
  for (const auto& [cores, cpus] : {std::pair<std::string, std::string>{"all cores", ""},
                                    {"2 cores", "0,1"},
                                    {"1 core", "0"}}) {
    if (!cpus.empty() && !pin) {
      std::printf("%s: skipped, taskset cannot pin processes here\n", cores.c_str());
      continue;
    }
    if (!scripts.empty()) Workload(opt, "corpus", mix, cores, cpus);
    Workload(opt, "synthetic", synthetic, cores, cpus);
  }
  if (scripts.empty()) {
    std::printf("corpus     skipped: no scripts in %s\n", opt.corpus.c_str());
  } else {
    Archive(opt, scripts);
    Memory(opt, "corpus", mix);
  }
  Memory(opt, "synthetic", synthetic);
  if (!opt.ripdump.empty() && !scripts.empty()) {
    RipdumpWorkload(opt, "json", mix);
    RipdumpWorkload(opt, "text", mix);
    RipdumpFolder(opt, scripts);
    RipdumpMemory(opt, mix);  // the first kilobyte is still there from Memory()
  }
  if (!opt.wine_exe.empty()) {
    if (!scripts.empty()) UnderWine(opt, "corpus", mix);
    UnderWine(opt, "synthetic", synthetic);
  }
  fs::remove_all(opt.work);
  return 0;
}
