// SAUCE, the art scene's record of a file's title, author, group and date,
// which art files of the time carry at their very end: metadata, not
// script. A file has one when its last 128 bytes begin with "SAUCE00";
// right before it may stand a comment block ("COMNT" and 64-byte lines, as
// many as the record says, whole), and right before that one Ctrl-Z. The
// script is every byte before them.
//
// A record can be damaged: a few line ends or padding bytes put after it
// (by a transfer or an editor) leave it short of the end, so that it is
// read as script; or it announces comment lines that do not stand before
// it. The reading names either, for a check to report.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reading/command.h"
#include "reading/streams.h"

namespace reading {

enum class SauceDamage : std::uint8_t {
  kNone,
  kBytesAfter,  // 1 to kMostAfter line ends, NULs, spaces or Ctrl-Z after it
  kNoComments,  // comment lines announced, and no whole comment block before it
};

// The most bytes after a record that leave it damaged rather than script.
inline constexpr std::size_t kMostAfter = 16;

struct Sauce {
  std::uint64_t offset = 0;  // of the record's "S", 0-based, in the input
  std::uint64_t line = 0;    // of that "S", 1-based, counting LF bytes
  // The texts as they stand (code page 437), trailing spaces and NULs
  // dropped; `tinfos` up to its first NUL.
  std::string title, author, group, date;
  std::uint32_t file_size = 0;  // as stored, even where it is not the script's
  std::uint8_t data_type = 0;
  std::uint8_t file_type = 0;
  std::array<std::uint16_t, 4> tinfo{};
  std::vector<std::string> comments;
  std::uint8_t flags = 0;
  std::string tinfos;
  // What is wrong with it, and where: the first byte after it, or its
  // count of comment lines; the count, and the bytes after it.
  SauceDamage damage = SauceDamage::kNone;
  Position damage_at;
  std::uint8_t announced = 0;
  std::string after;
};

inline constexpr std::size_t kSauceSize = 128;
// The most metadata a file's end holds: a Ctrl-Z, the comment block's
// "COMNT" and 255 lines, and the record.
inline constexpr std::size_t kMostMetadata = 1 + 5 + 255 * 64 + kSauceSize;

// The metadata at the end of `tail`, the last bytes of a file (all of them
// when it is shorter than kMostMetadata): where it begins in `tail`, with
// the record read into `sauce` (its positions apart); or tail.size() when
// the file has no record. A record that some bytes after it leave short of
// the end is read into `sauce` too, with that damage, and is no metadata.
std::size_t FindMetadata(std::string_view tail, Sauce& sauce);

// The script that a source gives from its start, without the metadata at
// its end: it holds back the last kMostMetadata bytes of what it reads
// until the input ends, so that the reading never sees them. Of an input
// whose size is known, only the end is held back, and the rest is given in
// the source's own blocks. What the metadata holds is known once the input
// has ended.
class ScriptBeforeMetadata final : public io::ByteReader {
 public:
  explicit ScriptBeforeMetadata(Source& src);
  ScriptBeforeMetadata(const ScriptBeforeMetadata&) = delete;
  ScriptBeforeMetadata& operator=(const ScriptBeforeMetadata&) = delete;

  io::InputBlock Next() override;

  // Once the input has ended, given the LF bytes of the script: the
  // record in `summary`, and a damaged one.
  void Tell(Summary& summary);

 private:
  // Moves past `bytes`, no longer held, noting the last line's start.
  void Pass(std::string_view bytes);
  // Once the input has ended: where the metadata begins in what is held.
  void FindAtEnd();
  char* data() const { return buffer_.get() + start_; }
  // Of the byte at `at` in the buffer, once the input has ended.
  std::int64_t LinesAfterScript(std::size_t at) const;
  std::uint64_t ColumnAt(std::size_t at) const;

  Source& src_;
  Reader in_;
  long long size_;          // of the input, or BlockInput::kUnknownSize
  std::size_t passed_ = 0;  // the source's block given as it is, to be taken
  std::unique_ptr<char[]> buffer_;
  std::size_t start_ = 0;           // where the bytes held start in the buffer
  std::size_t held_ = 0;            // bytes held, not yet given
  std::deque<std::size_t> pieces_;  // the sizes of the source's blocks among them
  std::size_t given_ = 0;           // bytes given in the block before
  std::uint64_t offset_ = 0;        // of the buffer's first byte, in the input
  bool ended_ = false;
  bool found_ = false;  // the input has ended, and the metadata been looked for
  bool has_sauce_ = false;
  // The offset just past the last LF among the bytes no longer held.
  std::uint64_t line_start_ = 0;
  // The LF bytes from the script's end to the record and to its damage
  // (fewer than none when they stand in the script), worked out while the
  // buffer holds the whole end.
  std::int64_t record_lines_ = 0;
  std::int64_t damage_lines_ = 0;
  std::size_t metadata_ = 0;  // where the metadata begins in what is held
  char slack_[kReadSlack];    // what the block's slack covered
  Sauce sauce_;
};

}  // namespace reading
