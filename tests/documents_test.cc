// The examples and recipes of the README and the manual, run as they are
// printed, so that they cannot drift from what the programs do. A marker
// line right before a block says what the block is:
//
//   Markdown:  <!-- check: KIND ARGS... -->   then a ``` fenced block
//   roff:      .\" check: KIND ARGS...        then .EX ... .EE (or .nf ... .fi),
//                                             read with its escapes undone
//
//   script NAME                 the block is saved as the script NAME
//   listing PROGRAM ARGS...     PROGRAM, run with ARGS where the scripts were
//                               saved, writes the block as its listing
//   records PROGRAM             the block's first line is script text, the rest
//                               the records PROGRAM lists for it (no heading)
//   recipe PROGRAM DIR LISTING  a shell recipe that converts every script under
//                               DIR, each into the listing LISTING, where %
//                               stands for the script's path below DIR
//   ci NAME                     run by .ci/run, not here
//
// A block shows a listing's lines: a last line break, which a block cannot
// show, is not compared. Everything else is, byte for byte, trailing spaces
// included. A new document is one row of kDocuments, a new program one row
// of kPrograms.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_vscr.h"

namespace vscr::testing {
namespace {

namespace fs = std::filesystem;

enum class Syntax { kMarkdown, kRoff };

struct Document {
  const char* path;  // below the source folder
  Syntax syntax;
};

const Document kDocuments[] = {
    {"README.md", Syntax::kMarkdown},
    {"doc/vscr.1", Syntax::kRoff},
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
  // file-size limit.
  std::string cannot_open, cut_short;
};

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
    if (!fence && !(roff && (open == ".EX" || open == ".nf"))) {
      ADD_FAILURE() << block.where << ": no example block right after the marker";
      continue;
    }
    const std::string close = !roff ? "```" : open == ".EX" ? ".EE" : ".fi";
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

// The checks a kind of marker makes, and its arguments' count.
bool KnownKind(const Block& block) {
  const std::string& kind = block.marker[0];
  const std::size_t args = block.marker.size() - 1;
  if (kind == "script" || kind == "records" || kind == "ci") return args == 1;
  if (kind == "listing") return args >= 1;
  if (kind == "recipe") return args == 3;
  return false;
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
        WriteFile(dir / block.marker[1], block.text);
      } else if (kind == "listing") {
        const Program* program = ProgramOf(block);
        if (program == nullptr) continue;
        const std::vector<std::string> args(block.marker.begin() + 2, block.marker.end());
        EXPECT_EQ(Shown(program->listing(dir, args)), Shown(block.text));
        ++checked;
      } else if (kind == "records") {
        const Program* program = ProgramOf(block);
        if (program == nullptr) continue;
        const std::size_t first = block.text.find('\n');
        WriteFile(dir / "records.rip", block.text.substr(0, first));
        const std::string listing =
            program->listing(dir, program->convert("records.rip", "records.txt"));
        EXPECT_EQ(Shown(program->records(listing)), Shown(block.text.substr(first + 1)));
        ++checked;
      }
    }
    EXPECT_GT(checked, 0) << "no example of " << document.path << " was checked";
    fs::remove_all(dir);
  }
}

#ifndef _WIN32

struct ShellRun {
  std::string err;
  int status;
};

// Runs `script` with sh in `dir`, the programs of the build found by name
// and, when `file_size_limit` is not 0, every file written there limited
// to that many bytes. Standard output must stay empty.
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
  EXPECT_EQ(Slurp(out), "") << "a recipe writes nothing to standard output";
  return {Slurp(err), WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1};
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

#else

TEST(Documents, RecipesConvertEveryScriptAndNameEachFailure) {
  GTEST_SKIP() << "the recipes are POSIX shell, not run on Windows";
}

#endif

}  // namespace
}  // namespace vscr::testing
