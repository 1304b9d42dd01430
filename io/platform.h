// All that the programs ask of the system: the console, files and the
// standard streams as block inputs and outputs, and how many processors
// the process may use. One implementation for POSIX systems
// (platform_posix.cc) and one for Windows (platform_windows.cc); nothing
// else in the tree includes a system header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/stream.h"

namespace io {

// Windows only: the arguments as Windows hands them, in UTF-16, turned into
// UTF-8, in which the program works. Nothing is lost: a surrogate that is
// not one of a pair keeps its own three bytes, which are not UTF-8, and a
// file name holding them opens nothing.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);

// Writes `text` to the console (standard output), in the console's text
// mode: on Windows each line feed reaches a file or pipe as CR LF, and a
// console window shows the UTF-8 text as it is.
void WriteToConsole(std::string_view text);
// The same to standard error, unbuffered.
void WriteToStandardError(std::string_view text);

// What the system says of the last call that failed on this thread, such
// as "No such file or directory".
std::string LastError();

// What a write to a pipe whose reader has gone does: fail, as on a full
// disk, or end the program at once and quietly, as filters end (on POSIX
// systems by SIGPIPE; on Windows with kStatusReaderGone).
enum class ClosedPipes { kFailTheWrite, kEndTheProgram };
inline constexpr int kStatusReaderGone = 2;

// Before any file is opened: the standard streams open, a write past a
// file-size limit failing rather than ending the program, and writes to a
// closed pipe as `pipes` says. A standard stream the caller left closed is
// opened on the null device, so that no file opened later takes its place,
// and is still known as closed (see OpenStandardInput).
void SetUpProcess(ClosedPipes pipes);

// How many processors this process may run on.
int UsableProcessors();

// Whether `path` (UTF-8) names a folder.
bool IsFolder(const std::string& path);
// Makes the folder `path` (UTF-8), whose parent stands; true when it
// stands now, else false with what the system said in `why`.
bool MakeFolder(const std::string& path, std::string& why);

// An entry of a folder, and what it is to a program that walks a tree.
struct FolderEntry {
  enum class Kind {
    kFile,    // a regular file, or a link to one
    kFolder,  // a folder, not a link to one
    kOther,   // passed over: a link to a folder, a device, a FIFO, a socket
    kTrouble  // it cannot be looked at: a link in a loop or to nothing, a
              // status the file system cannot give (`reason` says why)
  };
  std::string name;  // the entry's own name, in UTF-8
  Kind kind;
  bool link;           // a symbolic link, which is never walked into
  std::string reason;  // for kTrouble
};

// Adds the entries of the folder `path` (UTF-8) to `entries`, in the order
// the system gives them. False, with the system's `reason`, when the folder
// cannot be opened or its reading fails part-way: the entries read before
// the failure are kept.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& reason);

class WholeFile;

class InputFile final : public BlockInput {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() override;

  // Opens `path` (UTF-8) for reading. Fails for a path that cannot be
  // opened, and for a folder.
  bool Open(const char* path);
  // Opens `path` as a file found under a folder: without waiting (a FIFO
  // put in its place since would wait for a writer), and only a regular
  // file.
  enum class Found { kOpened, kFailed, kNotRegular };
  Found OpenFound(const char* path);
  // Reads standard input, in binary; false when the caller left it closed
  // (LastError() says why).
  bool OpenStandardInput();
  long Read(char* buf, std::size_t cap) override;
  long long Size() const override { return size_; }
  // What the system said of the read that failed, or "".
  std::string Failure() const;

 private:
  friend class OutputFile;
  friend class WholeFile;
  std::intptr_t handle_ = -1;
  long long size_ = kUnknownSize;
  bool owned_ = true;  // closed with the file: not a standard stream
  int failure_ = 0;    // the system's code for the read that failed
};

// How line feeds are stored: as they are, or as the system's text files
// keep them (on Windows, CR LF).
enum class LineEnds { kLineFeed, kText };

class OutputFile final : public BlockOutput {
 public:
  enum class OpenResult { kOpened, kSameAsSource, kFailed };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() override;

  // Creates or truncates `path` (UTF-8) as a text file, unless it is the
  // very file `source` reads, however the path is written: that one is
  // left untouched.
  OpenResult Open(const char* path, const InputFile& source);
  // Writes standard output, its line ends as `ends` says; false when the
  // caller left it closed (LastError() says why).
  bool OpenStandardOutput(LineEnds ends);
  // Whether `input` reads the very file this output writes, when that is a
  // regular file (as `cat f >> f` would have it): a listing read as it is
  // written would grow without end.
  bool Writes(const InputFile& input) const;
  bool Write(const char* data, std::size_t n) override;
  // Returns false when the last of the output could not be stored.
  bool Close();
  // What the system said of the first write that failed, or "".
  std::string Failure() const;

 private:
  std::intptr_t handle_ = -1;
  int failure_ = 0;       // the system's code for the first write that failed
  bool text_ = true;      // line feeds stored as the system's text files keep them
  bool owned_ = true;     // closed with the file: not a standard stream
  bool regular_ = false;  // a regular file (standard output only)
  // Windows: what a piece of the listing is written in, its line ends
  // expanded; twice the piece.
  static constexpr std::size_t kPiece = 64 * 1024;
  std::unique_ptr<char[]> expanded_;
};

// ---------------------------------------------------------------------
// For programs that write whole files, each one a picture: whether a
// standard stream is a terminal, the environment, and files that appear
// under their names only once they are whole.

enum class StandardStream { kInput, kOutput, kError };

// Whether the stream is a terminal (on Windows, a console window).
bool IsTerminal(StandardStream stream);

// The value of the environment variable `name` (UTF-8); false when it is
// not set.
bool EnvironmentVariable(const char* name, std::string& value);

// A file written under a name of its own beside `path`, that takes the
// name `path` only once it is whole: a write that fails, or a program that
// stops, leaves whatever was there before under that name, and at most a
// temporary file beside it (removed when the program goes on). Something
// at `path` that is not a plain file (a device, a pipe) is written in
// place. The very file that `source` reads is refused, however the path
// is written, when the file is opened and again before it is renamed.
class WholeFile final : public BlockOutput {
 public:
  enum class Result { kDone, kSameAsSource, kFailed };

  WholeFile() = default;
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  ~WholeFile() override;  // a file not finished is removed

  Result Open(const std::string& path, const InputFile& source);
  bool Write(const char* data, std::size_t n) override;
  // Closes the file and gives it its name.
  Result Finish(const InputFile& source);
  // What the system said of what failed, or "".
  std::string Failure() const;

 private:
  std::string path_;
  std::string temporary_;  // empty when written in place, or once renamed
  std::intptr_t handle_ = -1;
  int failure_ = 0;
};

}  // namespace io
