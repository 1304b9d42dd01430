// The script and the listing as files: the only code that opens, reads,
// writes or closes them.
#pragma once

#include <sys/stat.h>

#include "decode/stream.h"

namespace vscr {

// Before any file is opened: descriptors 0, 1 and 2 open, and a write past
// a file-size limit failing rather than ending the program.
void SetUpProcess();

class InputFile : public CopyingReader {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() override;

  // Fails for a path that cannot be opened for reading, and for a folder.
  bool Open(const char* path);
  // Device and inode of the open file.
  const struct stat& identity() const { return identity_; }

 protected:
  long Read(char* buf, std::size_t cap) override;

 private:
  int fd_ = -1;
  struct stat identity_ {};
};

class OutputFile : public CopyingWriter {
 public:
  enum class OpenResult { kOpened, kSameAsSource, kFailed };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() override;

  // Creates or truncates `path`, unless it is the very file `source` reads
  // (however the path is written): that one is left untouched.
  OpenResult Open(const char* path, const InputFile& source);
  bool Close();

 protected:
  bool Write(const char* data, std::size_t n) override;

 private:
  int fd_ = -1;
};

}  // namespace vscr
