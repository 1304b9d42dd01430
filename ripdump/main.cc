// ripdump [OPTION]... [FILE]...: lists every command of RIPscrip scripts as
// a terminal reads them, for people (text), for programs (JSON Lines), or
// as a check. Only this file knows the command line, which files are read,
// standard error and the exit status.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "io/convert.h"
#include "io/folders.h"
#include "io/long_options.h"
#include "io/platform.h"
#include "reading/chunks.h"
#include "ripdump/listing.h"
#include "ripdump/names.h"

namespace ripdump {
namespace {

constexpr int kAllRead = 0;
constexpr int kMalformed = 1;  // the check found a fault (strict: or a warning)
constexpr int kTrouble = 2;    // a usage error, an input not read, a listing not written

constexpr std::string_view kHelp =
    "Usage: ripdump [OPTION]... [FILE]...\n"
    "List every command of RIPscrip scripts, one line each, as a terminal reads them.\n"
    "With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "  -f, --format=FORMAT   text (the default) or json (JSON Lines)\n"
    "  -c, --check           list nothing; for each malformed command write\n"
    "                          FILE:LINE:COLUMN: NAME: reason\n"
    "      --strict          check, and warn too of what a script seldom means:\n"
    "                          FILE:LINE:COLUMN: NAME: warning: reason\n"
    "      --show-caret      under each line of the check, the script's line with\n"
    "                          a caret under the fault (the default at a terminal)\n"
    "      --no-show-caret   never so\n"
    "      --no-line-number  the text format without line numbers\n"
    "  -H, --with-filename   put the file's name on every line (the default when\n"
    "                          more than one file is listed)\n"
    "  -r, --recursive       list every *.rip file under each folder named, in order\n"
    "      --help            show this help and exit\n"
    "      --version         show the version and exit\n"
    "\n"
    "Exit status: 0 when every input was read (and, with --check, nothing was\n"
    "malformed), 1 when the check found a malformed command or a damaged SAUCE\n"
    "record (with --strict, a warning too), 2 for a usage error, an input that\n"
    "could not be read or a listing that could not be written.\n";

constexpr std::string_view kVersion = "ripdump (VECTORSCRIBER) " VECTORSCRIBER_VERSION "\n";

struct Options {
  const Format* format = &kFormats[0];
  bool check = false;
  bool strict = false;
  int carets = -1;  // -1: where standard output is a terminal; 0: never; 1: always
  bool line_numbers = true;
  bool with_filename = false;
  bool recursive = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> operands;
};

void Complain(std::string_view name, std::string_view reason) {
  std::string line = "ripdump: ";
  line.append(ShownName(name)).append(": ").append(reason).append("\n");
  io::WriteToStandardError(line);
}

// A usage error: what was wrong, and where to look.
int Misused(std::string_view name, std::string_view reason) {
  Complain(name, reason);
  io::WriteToStandardError("Try 'ripdump --help' for more information.\n");
  return kTrouble;
}

struct LongOption {
  std::string_view name;
  bool takes_value;
  char as;  // the short option it stands for, or 0
};
constexpr LongOption kLongOptions[] = {
    {"format", true, 'f'},        {"check", false, 'c'},    {"with-filename", false, 'H'},
    {"recursive", false, 'r'},    {"help", false, 0},       {"version", false, 0},
    {"strict", false, 0},         {"show-caret", false, 0}, {"no-show-caret", false, 0},
    {"no-line-number", false, 0},
};

// Sets what option `name` (its long name, or its letter) says; false with
// a reason when it cannot be taken.
bool Take(Options& options, std::string_view name, std::string_view value, std::string& why) {
  if (name == "f" || name == "format") {
    const Format* format = FindFormat(value);
    if (format == nullptr || !format->by_format_option) {
      why = "unknown format (text or json)";
      return false;
    }
    options.format = format;
  } else if (name == "c" || name == "check") {
    options.check = true;
  } else if (name == "H" || name == "with-filename") {
    options.with_filename = true;
  } else if (name == "r" || name == "recursive") {
    options.recursive = true;
  } else if (name == "strict") {
    options.strict = true;
  } else if (name == "show-caret" || name == "no-show-caret") {
    options.carets = name == "show-caret" ? 1 : 0;
  } else if (name == "no-line-number") {
    options.line_numbers = false;
  } else if (name == "help") {
    options.help = true;
  } else if (name == "version") {
    options.version = true;
  }
  return true;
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
          io::FindLongOption(std::span<const LongOption>(kLongOptions), args, i);
      if (fault != nullptr) return Misused(arg, fault);
      if (!Take(options, found->name, value, why)) return Misused(arg, why);
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      for (std::size_t at = 1; at < arg.size(); ++at) {
        const std::string_view letter = arg.substr(at, 1);
        if (letter == "f") {
          std::string_view value = arg.substr(at + 1);
          if (value.empty()) {
            if (i + 1 == args.size()) return Misused("-f", "needs a value");
            value = args[++i];
          }
          if (!Take(options, letter, value, why)) {
            std::string option = "-f ";
            option += value;
            return Misused(option, why);
          }
          break;
        }
        if (letter != "c" && letter != "H" && letter != "r") {
          // Named by its letter, but a "-" among letters by the argument
          // as typed: "--" would name an option nobody gave.
          std::string option = "-";
          option += letter;
          return Misused(letter == "-" ? arg : option, "unknown option");
        }
        Take(options, letter, {}, why);
      }
      continue;
    }
    options.operands.emplace_back(arg);
  }
  return kAllRead;
}

struct Script {
  std::string name;    // as given, or as found under a folder; "-" for standard input
  bool found = false;  // found under a folder
};

// The scripts the operands name, folders opened with -r.
std::vector<Script> Scripts(const Options& options, bool& several, int& status) {
  std::vector<Script> scripts;
  if (options.operands.empty()) scripts.push_back({"-"});
  bool folder = false;
  for (const std::string& operand : options.operands) {
    if (options.recursive && operand != "-" && io::IsFolder(operand)) {
      folder = true;
      std::vector<io::FolderTrouble> troubles;
      for (std::string& file : io::FilesUnder(operand, ".rip", troubles)) {
        scripts.push_back({std::move(file), true});
      }
      for (const io::FolderTrouble& trouble : troubles) {
        Complain(trouble.path, trouble.reason);
        status = kTrouble;
      }
    } else {
      scripts.push_back({operand});
    }
  }
  several = folder || options.operands.size() > 1;
  return scripts;
}

// A script's bytes until the listing has failed: after the first failed
// write nothing more is read, of this input or any other.
class UntilListingFails final : public io::BlockInput {
 public:
  UntilListingFails(io::InputFile& file, const io::Output& output) : file_(file), output_(output) {}
  long Read(char* buf, std::size_t cap) override {
    return output_.failed() ? 0 : file_.Read(buf, cap);
  }
  long long Size() const override { return file_.Size(); }

 private:
  io::InputFile& file_;
  const io::Output& output_;
};

// Writes `text` to standard output, or says why it could not: for this
// program standard output is the output, even for --help.
bool WriteOut(io::OutputFile& out, std::string_view text) {
  if (out.Write(text.data(), text.size())) return true;
  const std::string failure = out.Failure();
  Complain("standard output", failure.empty() ? "cannot be written" : failure);
  return false;
}

int Run(const std::vector<std::string>& args) {
  Options options;
  if (Parse(args, options) != kAllRead) return kTrouble;
  const Format& format = options.strict  ? *FindFormat("strict")
                         : options.check ? *FindFormat("check")
                                         : *options.format;
  io::OutputFile listing;
  if (!listing.OpenStandardOutput(options.help || options.version ? io::LineEnds::kText
                                                                  : format.line_ends)) {
    Complain("standard output", io::LastError());
    return kTrouble;
  }
  if (options.help || options.version) {
    return WriteOut(listing, options.help ? kHelp : kVersion) ? kAllRead : kTrouble;
  }
  int status = kAllRead;
  bool several = false;
  const std::vector<Script> scripts = Scripts(options, several, status);
  const bool show = options.with_filename || several;
  const bool checking = options.check || options.strict;
  Choices choices;
  choices.line_numbers = options.line_numbers;
  choices.carets =
      options.carets < 0 ? io::IsTerminal(io::StandardStream::kOutput) : options.carets == 1;

  const int processors = io::UsableProcessors();
  const bool may_use_threads = processors > 1;
  // A crew to read large scripts in pieces, where it pays, and where
  // processors are left besides the threads that read ahead and write
  // behind and this one.
  const unsigned crew = format.crew_pays && processors >= 4
                            ? std::min(reading::kMostCrew, static_cast<unsigned>(processors) - 2)
                            : 0;
  io::Output output(listing, may_use_threads);
  for (const Script& script : scripts) {
    if (output.failed()) break;
    io::InputFile file;
    if (script.found) {
      const io::InputFile::Found opened = file.OpenFound(script.name.c_str());
      if (opened != io::InputFile::Found::kOpened) {
        Complain(script.name, opened == io::InputFile::Found::kNotRegular
                                  ? "is no longer a regular file"
                                  : io::LastError());
        status = kTrouble;
        continue;
      }
    } else if (script.name == "-" ? !file.OpenStandardInput() : !file.Open(script.name.c_str())) {
      Complain(script.name, script.name != "-" && io::IsFolder(script.name)
                                ? "is a folder (list it with -r)"
                                : io::LastError());
      status = kTrouble;
      continue;
    }
    if (listing.Writes(file)) {
      Complain(script.name, "input file is output file");
      status = kTrouble;
      continue;
    }
    const std::unique_ptr<Listing> lister =
        format.make({script.name, show}, output.sink(), choices);
    UntilListingFails until(file, output);
    io::Input input(until, may_use_threads);
    const Summary read = lister->Read(input.source(), crew);
    if (read.read_error) {
      const std::string failure = file.Failure();
      Complain(script.name, failure.empty() ? "cannot be read to its end" : failure);
      status = kTrouble;
    }
    if (checking && lister->faults() > 0 && status == kAllRead) status = kMalformed;
  }
  if (!output.Finish()) {
    const std::string failure = listing.Failure();
    Complain("standard output", failure.empty() ? "cannot be written" : failure);
    return kTrouble;
  }
  return status;
}

template <class Arguments>
int Main(Arguments arguments) {
  io::SetUpProcess(io::ClosedPipes::kEndTheProgram);
  try {
    return Run(arguments());
  } catch (const std::bad_alloc&) {
    io::WriteToStandardError("ripdump: not enough memory\n");
    return kTrouble;
  }
}

}  // namespace
}  // namespace ripdump

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  return ripdump::Main([&] { return io::Utf8Arguments(argc, argv); });
}
#else
int main(int argc, char** argv) {
  return ripdump::Main([&] { return std::vector<std::string>(argv, argv + argc); });
}
#endif
