// ripdraw [OPTION]... [FILE]...: draws RIPscrip scripts as the terminal
// showed them, each into a PNG picture. Only this file knows the command
// line, which files are read and written, where fonts and icons are found,
// standard error and the exit status.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "io/convert.h"
#include "io/folders.h"
#include "io/long_options.h"
#include "io/names.h"
#include "io/platform.h"
#include "ripdraw/drawing.h"
#include "ripdraw/encode.h"
#include "ripdraw/folder_resources.h"
#include "ripdraw/resources.h"

namespace ripdraw {
namespace {

using io::ShownName;

constexpr int kDrawnWhole = 0;
constexpr int kSubstituted = 1;  // every picture written, something in one drawn otherwise
constexpr int kTrouble = 2;      // a usage error, a script not read, a picture not written

constexpr int kMostWidth = 4096;
constexpr int kMostJobs = 1024;
constexpr std::string_view kStandardOutput = "-";
#ifdef _WIN32
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

constexpr std::string_view kHelp =
    "Usage: ripdraw [OPTION]... [FILE]...\n"
    "Draw RIPscrip scripts as the terminal RIPterm 1.54 showed them, each into a\n"
    "PNG picture beside it, named as the script with .png added.\n"
    "With no FILE, or when FILE is -, read standard input and write the picture\n"
    "to standard output.\n"
    "\n"
    "  -o, --output=PATH     write the picture of the one FILE to PATH\n"
    "                          (- for standard output)\n"
    "  -d, --directory=DIR   write the pictures under DIR, in folders of the\n"
    "                          same shape as the scripts'\n"
    "  -r, --recursive       draw every *.rip file under each folder named\n"
    "  -w, --width=N         a thumbnail N pixels wide (1 to 4096), of the 4:3\n"
    "                          shape of a monitor; without it the 640x350 screen\n"
    "      --fonts=DIR       find the .CHR stroke fonts in DIR (then in\n"
    "                          $RIPDRAW_FONTS, then beside the script)\n"
    "      --icons=DIR       find icons and scenes in DIR (then beside the script)\n"
    "  -j, --jobs=N          draw N pictures at a time (by default as many as\n"
    "                          there are processors)\n"
    "      --help            show this help and exit\n"
    "      --version         show the version and exit\n"
    "\n"
    "Exit status: 0 when every picture was drawn whole, 1 when every picture was\n"
    "written but a font or an icon in one was drawn with a substitute or passed\n"
    "over, 2 for a usage error, a script that could not be read or a picture\n"
    "that could not be written.\n";

constexpr std::string_view kVersion = "ripdraw (VECTORSCRIBER) " VECTORSCRIBER_VERSION "\n";

struct Options {
  std::string output;  // -o, when has_output
  bool has_output = false;
  std::string directory;  // -d, when not empty
  bool recursive = false;
  int width = 0;  // 0: the screen as it is
  int jobs = 0;   // 0: one for each processor
  std::string fonts, icons;
  bool help = false;
  bool version = false;
  std::vector<std::string> operands;
};

std::string Message(std::string_view name, std::string_view reason) {
  std::string line = "ripdraw: ";
  line.append(ShownName(name)).append(": ").append(reason).append("\n");
  return line;
}

// A usage error: what was wrong, and where to look.
int Misused(std::string_view name, std::string_view reason) {
  io::WriteToStandardError(Message(name, reason) + "Try 'ripdraw --help' for more information.\n");
  return kTrouble;
}

// The options, as data: each long name, whether it takes a value, and the
// letter that stands for it.
struct OptionRow {
  std::string_view name;
  bool takes_value;
  char letter;  // or 0
};
constexpr OptionRow kOptions[] = {
    {"output", true, 'o'}, {"directory", true, 'd'}, {"recursive", false, 'r'},
    {"width", true, 'w'},  {"fonts", true, 0},       {"icons", true, 0},
    {"jobs", true, 'j'},   {"help", false, 0},       {"version", false, 0},
};

bool WholeNumber(std::string_view text, int least, int most, int& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && value >= least && value <= most;
}

// Sets what the option says; false with a reason when it cannot be taken.
bool Take(Options& options, const OptionRow& option, std::string_view value, std::string& why) {
  const std::string_view name = option.name;
  if (name == "output") {
    options.output = value;
    options.has_output = true;
  } else if (name == "directory") {
    options.directory = value;
    if (value.empty()) why = "needs a folder";
  } else if (name == "recursive") {
    options.recursive = true;
  } else if (name == "width") {
    if (!WholeNumber(value, 1, kMostWidth, options.width))
      why = "needs a width from 1 to 4096 pixels";
  } else if (name == "jobs") {
    if (!WholeNumber(value, 1, kMostJobs, options.jobs)) why = "needs a number from 1 to 1024";
  } else if (name == "fonts" || name == "icons") {
    (name == "fonts" ? options.fonts : options.icons) = value;
    if (!io::IsFolder(std::string(value))) why = "no such folder";
  } else if (name == "help") {
    options.help = true;
  } else if (name == "version") {
    options.version = true;
  }
  return why.empty();
}

// The command line in GNU's form: options anywhere, long ones by any
// unambiguous beginning, "--" before operands that start with "-".
int Parse(const std::vector<std::string>& args, Options& options) {
  std::string why;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      options.operands.insert(options.operands.end(), args.begin() + static_cast<long>(i) + 1,
                              args.end());
      break;
    }
    if (arg.starts_with("--")) {
      const auto [found, value, has_value, fault] =
          io::FindLongOption(std::span<const OptionRow>(kOptions), args, i);
      if (fault != nullptr) return Misused(arg, fault);
      if (!Take(options, *found, value, why)) {
        return Misused(has_value || !found->takes_value
                           ? std::string(arg)
                           : std::string(arg) + "=" + std::string(value),
                       why);
      }
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      for (std::size_t at = 1; at < arg.size(); ++at) {
        const char letter = arg[at];
        const OptionRow* found = nullptr;
        for (const OptionRow& option : kOptions) {
          if (option.letter != 0 && option.letter == letter) found = &option;
        }
        std::string shown = "-";
        shown += letter;
        if (found == nullptr) return Misused(shown, "unknown option");
        if (!found->takes_value) {
          Take(options, *found, {}, why);
          continue;
        }
        std::string_view value = arg.substr(at + 1);
        if (value.empty()) {
          if (i + 1 == args.size()) return Misused(shown, "needs a value");
          value = args[++i];
        }
        if (!Take(options, *found, value, why)) {
          return Misused(value.empty() ? shown : shown + " " + std::string(value), why);
        }
        break;
      }
      continue;
    }
    options.operands.emplace_back(arg);
  }
  return kDrawnWhole;
}

// One script to draw, and where its picture goes.
struct Job {
  std::string script;   // as named, or as found under a folder; "-" for standard input
  std::string picture;  // the PNG's path, or "-" for standard output
  std::string folder;   // the script's own, for fonts and icons
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string LeafOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The scripts that the operands name, folders opened with -r, each with
// its picture's path; what cannot be drawn is said, and the status set.
std::vector<Job> Jobs(const Options& options, int& status) {
  std::vector<Job> jobs;
  auto add = [&](const std::string& script, const std::string& relative) {
    std::string picture;
    if (script == "-") {
      picture = options.has_output ? options.output : std::string(kStandardOutput);
    } else if (options.has_output) {
      picture = options.output;
    } else if (!options.directory.empty()) {
      picture = Under(options.directory, relative + ".png");
    } else {
      picture = script + ".png";
    }
    jobs.push_back({script, picture, script == "-" ? std::string(".") : FolderOf(script)});
  };
  if (options.operands.empty()) add("-", "");
  for (const std::string& operand : options.operands) {
    if (options.recursive && operand != "-" && io::IsFolder(operand)) {
      std::vector<io::FolderTrouble> troubles;
      const std::size_t below = operand.size() + (operand.ends_with('/') ? 0 : 1);
      for (const std::string& file : io::FilesUnder(operand, ".rip", troubles)) {
        add(file, file.substr(below));
      }
      for (const io::FolderTrouble& trouble : troubles) {
        io::WriteToStandardError(Message(trouble.path, trouble.reason));
        status = kTrouble;
      }
    } else {
      add(operand, LeafOf(operand));
    }
  }
  // Two scripts never write one picture: the second is not drawn.
  std::map<std::string, std::string> drawn_to;
  std::vector<Job> kept;
  for (Job& job : jobs) {
    const auto [at, fresh] = drawn_to.emplace(job.picture, job.script);
    if (!fresh) {
      const std::string where =
          job.picture == kStandardOutput ? "standard output" : ShownName(job.picture);
      io::WriteToStandardError(Message(
          job.script, "not drawn: " + where + " takes the picture of " + ShownName(at->second)));
      status = kTrouble;
      continue;
    }
    kept.push_back(std::move(job));
  }
  return kept;
}

// What became of one script, told in the order of the scripts once it is
// done, whichever order they were drawn in.
struct Outcome {
  bool ran = false;  // not drawn at all after a failed write
  int status = kDrawnWhole;
  bool write_failed = false;          // stops the run
  std::vector<std::string> messages;  // whole lines
  std::vector<std::string> replaced;  // the drawing's words for each, with why
};

// What every picture of a run shares.
struct Context {
  std::vector<std::string> fonts, icons;  // the folders before the script's own
  int width = 0;
  bool into_directory = false;
  Folders folders;
};

// What is said of something drawn with a substitute or passed over: the
// drawing's words for it ("font TRIP.CHR"), why it was, and what was done.
std::string Replaced(std::string_view what, const std::string& why) {
  std::string reason = ShownName(what);
  reason += " " + why;
  reason += what.starts_with("font ") ? ", drawn with a substitute" : ", passed over";
  return reason;
}

void WritePicture(const Job& job, const io::InputFile& script, const std::string& png,
                  const Context& context, Outcome& outcome) {
  auto failed = [&](const std::string& name, const std::string& why) {
    outcome.messages.push_back(Message(name, why.empty() ? "cannot be written" : why));
    outcome.status = kTrouble;
    outcome.write_failed = true;
  };
  if (job.picture == kStandardOutput) {
    io::OutputFile out;
    out.OpenStandardOutput(io::LineEnds::kLineFeed);
    if (!out.Write(png.data(), png.size())) failed("standard output", out.Failure());
    return;
  }
  if (context.into_directory) {
    const std::string folder = FolderOf(job.picture);
    std::string why;
    if (!io::MakeFolders(folder, why)) return failed(folder, why);
  }
  io::WholeFile file;
  io::WholeFile::Result result = file.Open(job.picture, script);
  if (result == io::WholeFile::Result::kDone) {
    result =
        file.Write(png.data(), png.size()) ? file.Finish(script) : io::WholeFile::Result::kFailed;
  }
  if (result == io::WholeFile::Result::kFailed) return failed(job.picture, file.Failure());
  if (result == io::WholeFile::Result::kSameAsSource) {
    outcome.messages.push_back(Message(job.picture, "is the script itself, left as it is"));
    outcome.status = kTrouble;
  }
}

Outcome DrawOne(const Job& job, Context& context) {
  Outcome outcome;
  outcome.ran = true;
  io::InputFile file;
  if (job.script == "-") {
    file.OpenStandardInput();
  } else if (!file.Open(job.script.c_str())) {
    outcome.messages.push_back(Message(job.script, io::IsFolder(job.script)
                                                       ? "is a folder (draw its scripts with -r)"
                                                       : io::LastError()));
    outcome.status = kTrouble;
    return outcome;
  }
  std::vector<std::string> fonts = context.fonts, icons = context.icons;
  fonts.push_back(job.folder);
  icons.push_back(job.folder);
  FolderResources resources(context.folders, std::move(fonts), std::move(icons));
  const auto picture = std::make_unique<Picture>();
  Drawn drawn;
  {
    io::Input input(file, false);  // the pictures drawn at a time are the threads
    drawn = Draw(input.source(), resources, *picture);
  }
  if (drawn.summary.read_error) {
    const std::string failure = file.Failure();
    outcome.messages.push_back(
        Message(job.script, failure.empty() ? "cannot be read to its end" : failure));
    outcome.status = kTrouble;
    return outcome;
  }
  for (const Substitute& substitute : drawn.substitutes) {
    const std::string& what = substitute.what;
    const std::size_t space = what.find(' ');
    // Not had, and why; or had, and what is wrong with it.
    std::string why = resources.Trouble(space == std::string::npos ? what : what.substr(space + 1));
    if (why.empty())
      why = substitute.fault.empty() ? "unusable" : "unusable (" + substitute.fault + ")";
    outcome.replaced.push_back(what);
    outcome.replaced.push_back(why);
    outcome.status = kSubstituted;
  }
  WritePicture(job, file, EncodePicture(*picture, context.width), context, outcome);
  return outcome;
}

// On a terminal, how many pictures are done, on a line of its own that is
// written over and cleared at the end; nothing elsewhere.
class Progress {
 public:
  Progress(bool shown, std::size_t total) : shown_(shown), total_(total) {}
  ~Progress() { Clear(); }

  void Say(const std::string& line) {
    Clear();
    io::WriteToStandardError(line);
  }
  void Advance(std::size_t done) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (width_ > 0 && done < total_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const std::string line =
        "ripdraw: " + std::to_string(done) + "/" + std::to_string(total_) + " scripts";
    Clear();
    io::WriteToStandardError(line);
    width_ = line.size();
  }
  void Clear() {
    if (width_ == 0) return;
    std::string blank(width_ + 2, ' ');
    blank.front() = '\r';
    blank.back() = '\r';
    io::WriteToStandardError(blank);
    width_ = 0;
  }

 private:
  bool shown_;
  std::size_t total_;
  std::size_t width_ = 0;  // of the line shown, 0 when none is
  std::chrono::steady_clock::time_point last_{};
};

// Draws the jobs, `at_a_time` at once, and tells what became of each in
// their order. The first picture that could not be written stops the run:
// no picture is begun after it.
int DrawAll(const std::vector<Job>& jobs, Context& context, int at_a_time, bool progress_shown) {
  std::vector<Outcome> outcomes(jobs.size());
  std::vector<char> done(jobs.size(), 0);
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) {
      Outcome outcome;
      if (!stop) {
        try {
          outcome = DrawOne(jobs[i], context);
        } catch (const std::bad_alloc&) {
          outcome.ran = true;
          outcome.messages = {Message(jobs[i].script, "not enough memory")};
          outcome.status = kTrouble;
          outcome.write_failed = true;
        }
        if (outcome.write_failed) stop = true;
      }
      const std::lock_guard<std::mutex> lock(mutex);
      outcomes[i] = std::move(outcome);
      done[i] = 1;
      finished.notify_all();
    }
  };
  std::vector<std::thread> threads;
  const std::size_t wanted = std::min(jobs.size(), static_cast<std::size_t>(at_a_time));
  try {
    while (threads.size() < wanted) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer threads than asked: those there are, or this one, do the rest.
  }
  if (threads.empty()) work();

  int status = kDrawnWhole;
  std::set<std::string> said;  // each thing replaced is named once a run
  Progress progress(progress_shown, jobs.size());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      finished.wait(lock, [&] { return done[i] != 0; });
    }
    const Outcome& outcome = outcomes[i];
    if (!outcome.ran) continue;
    for (const std::string& line : outcome.messages) progress.Say(line);
    for (std::size_t k = 0; k + 1 < outcome.replaced.size(); k += 2) {
      if (said.insert(outcome.replaced[k]).second)
        progress.Say(
            Message(jobs[i].script, Replaced(outcome.replaced[k], outcome.replaced[k + 1])));
    }
    status = std::max(status, outcome.status);
    progress.Advance(i + 1);
  }
  for (std::thread& thread : threads) thread.join();
  return status;
}

int Run(const std::vector<std::string>& args) {
  Options options;
  if (Parse(args, options) != kDrawnWhole) return kTrouble;
  if (options.help || options.version) {
    io::WriteToConsole(options.help ? kHelp : kVersion);
    std::fflush(stdout);
    return kDrawnWhole;
  }
  if (options.has_output) {
    if (options.recursive) return Misused("-o", "cannot go with -r");
    if (!options.directory.empty()) return Misused("-o", "cannot go with -d");
    if (options.operands.size() > 1) {
      return Misused(
          "-o", "names the picture of one FILE, not of " + std::to_string(options.operands.size()));
    }
  }
  int status = kDrawnWhole;
  const std::vector<Job> jobs = Jobs(options, status);
  const bool to_standard_output = std::any_of(
      jobs.begin(), jobs.end(), [](const Job& job) { return job.picture == kStandardOutput; });
  if (to_standard_output && io::IsTerminal(io::StandardStream::kOutput)) {
    return Misused("standard output", "is a terminal; a picture is not written to one");
  }
  Context context;
  if (!options.fonts.empty()) context.fonts.push_back(options.fonts);
  std::string from_environment;
  if (io::EnvironmentVariable("RIPDRAW_FONTS", from_environment) && !from_environment.empty())
    context.fonts.push_back(from_environment);
  if (!options.icons.empty()) context.icons.push_back(options.icons);
  context.width = options.width;
  context.into_directory = !options.directory.empty();
  const int at_a_time = options.jobs > 0 ? options.jobs : io::UsableProcessors();
  const bool progress = options.recursive && io::IsTerminal(io::StandardStream::kError);
  return std::max(status, DrawAll(jobs, context, at_a_time, progress));
}

template <class Arguments>
int Main(Arguments arguments) {
  io::SetUpProcess(io::ClosedPipes::kEndTheProgram);
  try {
    return Run(arguments());
  } catch (const std::bad_alloc&) {
    io::WriteToStandardError(Message("ripdraw", "not enough memory"));
    return kTrouble;
  }
}

}  // namespace
}  // namespace ripdraw

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  return ripdraw::Main([&] { return io::Utf8Arguments(argc, argv); });
}
#else
int main(int argc, char** argv) {
  return ripdraw::Main([&] { return std::vector<std::string>(argv, argv + argc); });
}
#endif
