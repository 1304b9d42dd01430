// The examples and recipes of the README and the manual, run as they are
// printed, so that they cannot drift from what the programs do. A marker
// line right before a block says what the block is:
//
//   Markdown:  <!-- check: KIND ARGS... -->   then a ``` fenced block
//   roff:      .\" check: KIND ARGS...        then .EX ... .EE (or .nf ... .fi,
//                                             or a table, .TS ... .TE), read
//                                             with its escapes undone
//
//   script NAME                 the block is saved as the script NAME (which
//                               may hold folders)
//   listing PROGRAM ARGS...     PROGRAM, run with ARGS where the scripts were
//                               saved, writes the block as its listing
//   records PROGRAM OPTIONS...  the block's first line is script text, the rest
//                               the records PROGRAM lists for it (no heading),
//                               run with OPTIONS before its other arguments
//   recipe PROGRAM DIR LISTING  a shell recipe that converts every script under
//                               DIR, each into the listing LISTING, where %
//                               stands for the script's path below DIR
//   command TOOLS...            a shell command, run where the scripts were
//                               saved with the programs found by name; it needs
//                               the TOOLS, and is passed over (the test says
//                               so) where one is not found
//   output                      what the command before it writes on standard
//                               output
//   commands                    the table of ripdump's commands: introducer,
//                               name and parameters of each, as the program
//                               has them
//   ci NAME                     run by .ci/run, not here
//
// A block shows a listing's lines: a last line break, which a block cannot
// show, is not compared. Everything else is, byte for byte, trailing spaces
// included, but that a program whose lines never start with a space may
// have its long lines folded to fit a page: a line of the block that starts
// with spaces continues the one before, after one space. A new document is
// one row of kDocuments, a new program one row of kPrograms.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reading/commands.h"
#include "tests/run_ripdump.h"

namespace vscr::testing {
namespace {

namespace fs = std::filesystem;

enum class Syntax { kMarkdown, kRoff };

struct Document {
  const char* path;  // below the source folder
  Syntax syntax;
  bool listings = true;  // it shows listings (ripdraw's manual shows pictures' bytes)
};

const Document kDocuments[] = {
    {"README.md", Syntax::kMarkdown},
    {"doc/vscr.1", Syntax::kRoff},
    {"doc/ripdump.1", Syntax::kRoff},
    {"doc/ripdraw.1", Syntax::kRoff, false},
};

struct Program {
  std::string name;
  // The listing the program writes when it runs in `dir` with `args`.
  std::string (*listing)(const fs::path& dir, const std::vector<std::string>& args);
  // The arguments of one conversion of `script` into `listing`.
  std::vector<std::string> (*convert)(const std::string& script, const std::string& listing);
  // A listing's records: what follows its heading.
  std::string (*records)(const std::string& listing);
  // What a recipe reports for a script whose listing cannot be opened (a
  // folder stands in its place) and for one whose listing reaches a
  // file-size limit; empty for a program that has no recipe.
  std::string cannot_open, cut_short;
  // No line of its listings starts with a space (ripdump's carets apart,
  // whose blocks are not folded), so that a block may fold long ones.
  bool folds = false;
};

// What ripdump's arguments ask for: JSON Lines end in LF on every system,
// the other formats are text; a check that finds a malformed command ends
// with status 1.
struct RipdumpAsks {
  bool json = false;
  bool check = false;
};

RipdumpAsks RipdumpAsked(const std::vector<std::string>& args) {
  RipdumpAsks asks;
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    const std::string& arg = args[i];
    const std::string next = i + 1 < args.size() ? args[i + 1] : "";
    if (arg == "--check" || arg == "--strict") {
      asks.check = true;
    } else if (arg.starts_with("--format")) {
      asks.json = (arg == "--format" ? next : arg.substr(arg.find('=') + 1)) == "json";
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-') {
      for (std::size_t at = 1; at < arg.size(); ++at) {
        if (arg[at] == 'c') asks.check = true;
        if (arg[at] == 'f') {
          asks.json = (at + 1 < arg.size() ? arg.substr(at + 1) : next) == "json";
          break;
        }
      }
    }
  }
  return asks;
}

const Program kPrograms[] = {
    {
        "vscr",
        [](const fs::path& dir, const std::vector<std::string>& args) {
          const Outcome run = Vscr(args, dir);
          EXPECT_EQ(run.status, 0) << Text(run.console);
          return args.size() < 2 ? std::string() : Text(Slurp(dir / args[1]));
        },
        [](const std::string& script, const std::string& listing) {
          return std::vector<std::string>{script, listing};
        },
        [](const std::string& listing) {
          // The banner, the FILE: line and an empty line; each record
          // starts with a line break of its own.
          const std::size_t end = listing.find("\n\n");
          return end == std::string::npos ? std::string() : listing.substr(end + 2);
        },
        "Error: Cannot open destination file.",
        "Error writing file!",
    },
    {
        "ripdump",
        [](const fs::path& dir, const std::vector<std::string>& args) {
          const ripdump::testing::Ran run = ripdump::testing::Ripdump(args, dir);
          const RipdumpAsks asks = RipdumpAsked(args);
          EXPECT_EQ(run.err, "");
          EXPECT_EQ(run.status, asks.check && !run.out.empty() ? 1 : 0);
          return asks.json && !asks.check ? run.out : Text(run.out);
        },
        [](const std::string& script, const std::string&) {
          return std::vector<std::string>{script};
        },
        // Standard output holds the records alone.
        [](const std::string& listing) { return listing; },
        "",
        "",
        true,
    },
};

const Program* FindProgram(const std::string& name) {
  for (const Program& program : kPrograms) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

struct Block {
  std::string where;                // document:line of the marker
  std::vector<std::string> marker;  // the kind, then its arguments
  std::string text;                 // every line ended by a line feed
};

// The text a line of a roff example shows, or an error.
std::string Unroff(std::string_view line, std::string& error) {
  static const std::map<std::string, std::string, std::less<>> kNamed = {
      {"aq", "'"}, {"dq", "\""}, {"rs", "\\"}, {"ga", "`"}, {"ti", "~"}, {"ha", "^"}, {"ba", "|"}};
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      text += line[i];
      continue;
    }
    const std::string_view rest = line.substr(i + 1);
    if (rest.starts_with('-') || rest.starts_with('\\') || rest.starts_with('e')) {
      text += rest[0] == '-' ? '-' : '\\';
      i += 1;
    } else if (rest.starts_with('&')) {
      i += 1;
    } else if (rest.starts_with('(') && rest.size() >= 3 && kNamed.count(rest.substr(1, 2))) {
      text += kNamed.find(rest.substr(1, 2))->second;
      i += 3;
    } else if (rest.starts_with('f') && rest.size() >= 2 && rest[1] != '(') {
      i += 2;  // a font change: \fB, \fR ...
    } else {
      error = "a roff escape this test does not read: " + std::string(line.substr(i));
      return text;
    }
  }
  return text;
}

std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Every marked block of a document, in order. Faults in the markup fail
// the test that reads them.
std::vector<Block> MarkedBlocks(const Document& document) {
  const std::string source = Slurp(fs::path(VSCR_SOURCE_DIR) / document.path);
  EXPECT_FALSE(source.empty()) << "cannot read " << document.path;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < source.size();) {
    const std::size_t end = std::min(source.find('\n', at), source.size());
    lines.emplace_back(source.substr(at, end - at));
    at = end + 1;
  }
  const bool roff = document.syntax == Syntax::kRoff;
  const std::string lead = roff ? ".\\\" check:" : "<!-- check:";
  std::vector<Block> blocks;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    if (!line.starts_with(lead)) continue;
    Block block;
    block.where = std::string(document.path) + ":" + std::to_string(n + 1);
    line.remove_prefix(lead.size());
    if (!roff) {
      if (!line.ends_with("-->")) ADD_FAILURE() << block.where << ": a marker ends with -->";
      line = line.substr(0, line.rfind("-->"));
    }
    block.marker = Words(line);
    const std::string open = n + 1 < lines.size() ? lines[n + 1] : "";
    const bool fence = !roff && open.starts_with("```");
    if (!fence && !(roff && (open == ".EX" || open == ".nf" || open == ".TS"))) {
      ADD_FAILURE() << block.where << ": no example block right after the marker";
      continue;
    }
    const std::string close = !roff ? "```" : open == ".EX" ? ".EE" : open == ".nf" ? ".fi" : ".TE";
    std::size_t k = n + 2;
    for (; k < lines.size() && lines[k] != close; ++k) {
      std::string error;
      if (roff && (lines[k].starts_with('.') || lines[k].starts_with('\''))) {
        error = "a roff request inside an example, which would not be shown: " + lines[k];
      }
      block.text += (roff ? Unroff(lines[k], error) : lines[k]) + "\n";
      if (!error.empty()) ADD_FAILURE() << document.path << ":" << k + 1 << ": " << error;
    }
    if (k == lines.size()) ADD_FAILURE() << block.where << ": the block never ends";
    if (block.marker.empty())
      ADD_FAILURE() << block.where << ": a marker names its kind";
    else
      blocks.push_back(block);
    n = k;
  }
  return blocks;
}

// A block's lines, without the line feed after the last one.
std::string Shown(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

// The lines of a listing that a block shows folded: a line that starts
// with spaces continues the one before.
std::string Unfolded(const std::string& text) {
  std::string lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = std::string_view(text).substr(at, end - at);
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent != 0 && indent != std::string_view::npos && !lines.empty()) {
      lines.back() = ' ';  // the line feed before it
      lines.append(line.substr(indent));
    } else {
      lines.append(line);
    }
    lines += '\n';
    at = end + 1;
  }
  return lines;
}

// The checks a kind of marker makes, and its arguments' count.
bool KnownKind(const Block& block) {
  const std::string& kind = block.marker[0];
  const std::size_t args = block.marker.size() - 1;
  if (kind == "script" || kind == "ci") return args == 1;
  if (kind == "listing" || kind == "records") return args >= 1;
  if (kind == "recipe") return args == 3;
  if (kind == "command") return true;
  if (kind == "output" || kind == "commands") return args == 0;
  return false;
}

// Saves a script where the examples run.
void SaveScript(const fs::path& dir, const Block& block) {
  const fs::path script = dir / block.marker[1];
  fs::create_directories(script.parent_path());
  WriteFile(script, block.text);
}

const Program* ProgramOf(const Block& block) {
  const Program* program = block.marker.size() > 1 ? FindProgram(block.marker[1]) : nullptr;
  if (program == nullptr) ADD_FAILURE() << block.where << ": no program named in kPrograms";
  return program;
}

TEST(Documents, ExamplesGiveTheListingsShown) {
  for (const Document& document : kDocuments) {
    const fs::path dir = MakeTempDir();
    int checked = 0;
    for (const Block& block : MarkedBlocks(document)) {
      SCOPED_TRACE(block.where);
      ASSERT_TRUE(KnownKind(block)) << "a marker of an unknown kind, or with its arguments wrong";
      const std::string& kind = block.marker[0];
      if (kind == "script") {
        SaveScript(dir, block);
      } else if (kind == "listing") {
        const Program* program = ProgramOf(block);
        if (program == nullptr) continue;
        const std::vector<std::string> args(block.marker.begin() + 2, block.marker.end());
        const bool folds = program->folds && std::ranges::count(args, "--show-caret") == 0;
        const std::string shown = folds ? Unfolded(block.text) : block.text;
        EXPECT_EQ(Shown(program->listing(dir, args)), Shown(shown));
        ++checked;
      } else if (kind == "records") {
        const Program* program = ProgramOf(block);
        if (program == nullptr) continue;
        const std::size_t first = block.text.find('\n');
        WriteFile(dir / "records.rip", block.text.substr(0, first));
        std::vector<std::string> args(block.marker.begin() + 2, block.marker.end());
        for (std::string& arg : program->convert("records.rip", "records.txt")) {
          args.push_back(std::move(arg));
        }
        const std::string records = block.text.substr(first + 1);
        EXPECT_EQ(Shown(program->records(program->listing(dir, args))),
                  Shown(program->folds ? Unfolded(records) : records));
        ++checked;
      }
    }
    if (document.listings) {
      EXPECT_GT(checked, 0) << "no example of " << document.path << " was checked";
    }
    fs::remove_all(dir);
  }
}

// The rows of a table's source, after its options and formats: each row's
// cells, a text block (T{ ... T}) joined into one.
std::vector<std::vector<std::string>> TableRows(const std::string& table) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < table.size();) {
    const std::size_t end = std::min(table.find('\n', at), table.size());
    lines.push_back(table.substr(at, end - at));
    at = end + 1;
  }
  std::size_t n = 0;
  while (n < lines.size() && !lines[n].ends_with('.')) ++n;
  std::vector<std::vector<std::string>> rows;
  for (++n; n < lines.size(); ++n) {
    std::string line = lines[n];
    if (line == "_" || line == "=") continue;
    while (line.ends_with("T{")) {
      line.resize(line.size() - 2);
      for (++n; n < lines.size() && !lines[n].starts_with("T}"); ++n) line += lines[n] + " ";
      if (n < lines.size()) line += lines[n].substr(2);
    }
    std::vector<std::string> cells;
    for (std::size_t at = 0;;) {
      const std::size_t tab = line.find(';', at);
      cells.push_back(line.substr(at, tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    rows.push_back(cells);
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// The manual's table of commands is the program's: every row, in order,
// with its introducer, its name and its parameters.
TEST(Documents, CommandTableIsTheProgramsOwn) {
  int tables = 0;
  for (const Document& document : kDocuments) {
    for (const Block& block : MarkedBlocks(document)) {
      if (block.marker[0] != "commands") continue;
      SCOPED_TRACE(block.where);
      std::vector<std::vector<std::string>> rows = TableRows(block.text);
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows[0], (std::vector<std::string>{"Introducer", "Name", "Parameters"}));
      rows.erase(rows.begin());
      ASSERT_EQ(rows.size(), reading::kCommandCount);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const reading::CommandRow& row = reading::kCommandRows[i];
        std::string cmd = "|";
        for (char c : row.cmd) cmd += c == '\x1b' ? std::string("ESC") : std::string(1, c);
        std::vector<std::string> params;
        for (const reading::Param& param : row.params()) {
          params.push_back(std::string(param.name) + ":" +
                           (param.kind == reading::Kind::kText     ? std::string("text")
                            : param.kind == reading::Kind::kPoints ? std::string("pairs")
                                                                   : std::to_string(param.width)));
        }
        rows[i].resize(3);
        EXPECT_EQ(rows[i][0], cmd) << "row " << i + 1;
        EXPECT_EQ(rows[i][1], row.name) << "row " << i + 1;
        EXPECT_EQ(Joined(Words(rows[i][2])), Joined(params)) << row.name;
      }
      ++tables;
    }
  }
  EXPECT_EQ(tables, 1) << "the table is marked once";
}

#ifndef _WIN32

struct ShellRun {
  std::string out, err;
  int status;
};

// Runs `script` with sh in `dir`, the programs of the build found by name
// and, when `file_size_limit` is not 0, every file written there limited
// to that many bytes.
ShellRun Shell(const std::string& script, const fs::path& dir, rlim_t file_size_limit) {
  const fs::path out = dir.parent_path() / "stdout", err = dir.parent_path() / "stderr";
  const char* system_path = std::getenv("PATH");
  const std::string path = fs::absolute(VSCR_BINARY).parent_path().string() + ":" +
                           (system_path != nullptr ? system_path : "/usr/bin:/bin");
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 ||
        chdir(dir.c_str()) != 0 || setenv("PATH", path.c_str(), 1) != 0) {
      _exit(127);
    }
    const rlimit limit{file_size_limit, file_size_limit};
    if (file_size_limit != 0 && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  return {Slurp(out), Slurp(err), WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1};
}

// A large script, whose listing is far past the limit the failing run sets.
std::string Large() {
  std::string script;
  for (int i = 0; i < 20000; ++i) script += "|L00001010";
  return script;
}

constexpr rlim_t kFileSizeLimit = 100000;

TEST(Documents, RecipesConvertEveryScriptAndNameEachFailure) {
  const fs::path examples = fs::path(VSCR_SOURCE_DIR) / "examples";
  // Names a shell would split, expand or quote, below the folder the
  // recipes read; the last two fail in the second run.
  const std::vector<std::pair<std::string, std::string>> scripts = {
      {"a b.rip", Slurp(examples / "drawing.rip")},
      {"it's \"quoted\".RIP", Slurp(examples / "text.rip")},
      {"$HOME and $(exit 3) `exit 4`.rip", Slurp(examples / "buttons.rip")},
      {"sub dir/back\\slash \\n.rip", Slurp(examples / "drawing.rip")},
      {"new\nline.rip", Slurp(examples / "text.rip")},
      {"it's in the way.rip", Slurp(examples / "buttons.rip")},
      {"sub dir/large $1.rip", Large()},
  };
  const std::string& in_the_way = scripts[5].first;
  const std::string& large = scripts[6].first;
  int recipes = 0;
  for (const Document& document : kDocuments) {
    for (const Block& block : MarkedBlocks(document)) {
      if (block.marker[0] != "recipe" || !KnownKind(block)) continue;
      SCOPED_TRACE(block.where);
      const Program* program = ProgramOf(block);
      if (program == nullptr) continue;
      if (program->cannot_open.empty()) {
        ADD_FAILURE() << "no recipe of " << program->name << " is known in kPrograms";
        continue;
      }
      const std::string& folder = block.marker[2];
      const std::string& pattern = block.marker[3];
      ASSERT_NE(pattern.find('%'), std::string::npos) << "a listing's path holds %";
      auto listing_of = [&](const std::string& script) {
        std::string path = pattern;
        return path.replace(path.find('%'), 1, script);
      };
      for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "two scripts that fail" : "every script converts");
        const fs::path root = MakeTempDir(), run = root / "run", reference = root / "reference";
        for (const fs::path& dir : {run, reference}) {
          for (const auto& [name, text] : scripts) {
            fs::create_directories((dir / folder / name).parent_path());
            WriteFile(dir / folder / name, text);
            // The recipe makes the folders of its listings itself.
            if (dir == reference) fs::create_directories((dir / listing_of(name)).parent_path());
          }
        }
        WriteFile(run / folder / "notes.txt", "not a script");
        if (failing) fs::create_directories(run / listing_of(in_the_way));
        const ShellRun got = Shell(block.text, run, failing ? kFileSizeLimit : 0);
        EXPECT_EQ(got.out, "") << "a recipe writes nothing to standard output";
        for (const auto& [name, text] : scripts) {
          if (failing && (name == in_the_way || name == large)) continue;
          const std::string listing = listing_of(name);
          EXPECT_EQ(Slurp(run / listing),
                    program->listing(reference, program->convert(folder + "/" + name, listing)))
              << name;
        }
        EXPECT_FALSE(fs::exists(run / listing_of("notes.txt"))) << "only scripts are converted";
        if (!failing) {
          EXPECT_EQ(got.status, 0);
          EXPECT_EQ(got.err, "");
        } else {
          // One line each, in whatever order the runs ended.
          const std::string first = folder + "/" + in_the_way + ": " + program->cannot_open + "\n";
          const std::string second = folder + "/" + large + ": " + program->cut_short + "\n";
          EXPECT_NE(got.status, 0);
          EXPECT_TRUE(got.err == first + second || got.err == second + first)
              << "standard error:\n"
              << got.err << "expected, in either order:\n"
              << first << second;
        }
        fs::remove_all(root);
      }
      ++recipes;
    }
  }
  EXPECT_GE(recipes, 2);
}

// Whether an executable `tool` is found on the PATH.
bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  }
  return false;
}

TEST(Documents, CommandsWriteTheOutputShown) {
  std::set<std::string> missing;
  int commands = 0;
  for (const Document& document : kDocuments) {
    const fs::path root = MakeTempDir(), dir = root / "run";
    fs::create_directory(dir);
    std::optional<Block> command;
    for (const Block& block : MarkedBlocks(document)) {
      if (!KnownKind(block)) continue;  // as the test of listings says
      SCOPED_TRACE(block.where);
      const std::string& kind = block.marker[0];
      if (kind == "script") {
        SaveScript(dir, block);
      } else if (kind == "command") {
        if (command) ADD_FAILURE() << "a command without its output, before this one";
        command = block;
      } else if (kind == "output") {
        if (!command) {
          ADD_FAILURE() << "an output with no command before it";
          continue;
        }
        const std::vector<std::string> tools(command->marker.begin() + 1, command->marker.end());
        const auto absent = std::find_if_not(tools.begin(), tools.end(), OnPath);
        if (absent != tools.end()) {
          missing.insert(*absent);
        } else {
          const ShellRun got = Shell(command->text, dir, 0);
          EXPECT_EQ(got.out, block.text) << command->where;
          EXPECT_EQ(got.err, "") << command->where;
          EXPECT_EQ(got.status, 0) << command->where;
          ++commands;
        }
        command.reset();
      }
    }
    if (command) ADD_FAILURE() << command->where << ": a command without its output";
    fs::remove_all(root);
  }
  if (!missing.empty()) {
    std::string names;
    for (const std::string& tool : missing) names += " " + tool;
    GTEST_SKIP() << "not found:" << names << "; the examples that need it were not run ("
                 << commands << " were)";
  }
  EXPECT_GT(commands, 0);
}

#else

TEST(Documents, RecipesConvertEveryScriptAndNameEachFailure) {
  GTEST_SKIP() << "the recipes are POSIX shell, not run on Windows";
}

TEST(Documents, CommandsWriteTheOutputShown) {
  GTEST_SKIP() << "the commands are POSIX shell, not run on Windows";
}

#endif

}  // namespace
}  // namespace vscr::testing
