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
// closed pipe as `pipes` says.
void SetUpProcess(ClosedPipes pipes);

// How many processors this process may run on.
int UsableProcessors();

// Whether standard output is a terminal (a console window), where a person
// reads it.
bool StandardOutputIsTerminal();

class InputFile final : public BlockInput {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() override;

  // Opens `path` (UTF-8) for reading. Fails for a path that cannot be
  // opened, and for a folder.
  bool Open(const char* path);
  // Reads standard input, in binary.
  void OpenStandardInput();
  long Read(char* buf, std::size_t cap) override;
  long long Size() const override { return size_; }
  // What the system said of the read that failed, or "".
  std::string Failure() const;

 private:
  friend class OutputFile;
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
  // Writes standard output, its line ends as `ends` says.
  void OpenStandardOutput(LineEnds ends);
  bool Write(const char* data, std::size_t n) override;
  // Returns false when the last of the output could not be stored.
  bool Close();
  // What the system said of the first write that failed, or "".
  std::string Failure() const;

 private:
  std::intptr_t handle_ = -1;
  int failure_ = 0;    // the system's code for the first write that failed
  bool text_ = true;   // line feeds stored as the system's text files keep them
  bool owned_ = true;  // closed with the file: not a standard stream
  // Windows: what a piece of the listing is written in, its line ends
  // expanded; twice the piece.
  static constexpr std::size_t kPiece = 64 * 1024;
  std::unique_ptr<char[]> expanded_;
};

}  // namespace io
