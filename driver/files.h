// The script and the listing as files: the only code that opens, reads,
// writes or closes them.
#pragma once

#include <sys/stat.h>

#include "decode/stream.h"

namespace vscr {

class InputFile : public ByteReader {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() override;

  bool Open(const char* path);
  long Read(char* buf, std::size_t cap) override;
  // Device and inode of the open file.
  const struct stat& identity() const { return identity_; }

 private:
  int fd_ = -1;
  struct stat identity_ {};
};

class OutputFile : public ByteWriter {
 public:
  enum class OpenResult { kOpened, kSameAsSource, kFailed };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() override;

  // Creates or truncates `path`, unless it is the very file `source` reads
  // (however the path is written): that one is left untouched.
  OpenResult Open(const char* path, const InputFile& source);
  bool Write(const char* data, std::size_t n) override;
  bool Close();

 private:
  int fd_ = -1;
};

}  // namespace vscr
