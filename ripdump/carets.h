// The script's line under each line of the check, with a caret under the
// fault, as compilers show them to a person:
//
//   food.rip:7:38: TEXT_XY: non-MegaNum digit in y: DEL (0x7F) is ...
//       7 | !|@0A1K␡Hi
//         |        ^
//
// Every byte shows as one character, so that the caret stands under its
// own: a control character as its picture (␀ ... ␟, ␡), a byte above 127
// as its character of code page 437. A line longer than kShown bytes shows
// the part around the fault, with … where it is cut.
//
// The reading does not keep the lines it has read, and the part of the
// line after the fault may not be read yet when the fault is: the script's
// bytes are seen on their way to the reading, the last of them kept, and a
// line of the check waits, with those after it, until its script line can
// be shown whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "reading/command.h"
#include "ripdump/listing.h"

namespace ripdump {

class Carets {
 public:
  // The bytes shown of a line at most, and those kept of the script.
  static constexpr std::size_t kShown = 76;
  static constexpr std::size_t kKept = 1 << 20;

  // Over the script that `src` gives, writing to `out`.
  Carets(Source& src, Sink& out);
  Carets(const Carets&) = delete;
  Carets& operator=(const Carets&) = delete;

  // What the reading reads: the blocks of `src` as they are.
  io::ByteReader& input() { return input_; }

  // Writes `line` (ended by LF) of the check, and under it the script's
  // line of `at` with a caret under it, as soon as that line can be shown.
  void Add(std::string_view line, const reading::Position& at);
  // Writes whatever still waits: the script has ended.
  void Finish();

  // The script's line of `at`, from the bytes at `bytes`, `start` the
  // offset of the first: the gutter, the line, and the caret's line.
  static std::string Shown(std::string_view bytes, std::uint64_t start,
                           const reading::Position& at);

 private:
  class Input final : public io::ByteReader {
   public:
    Input(Source& src, Carets& carets) : src_(src), in_(src), carets_(carets) {}
    io::InputBlock Next() override;
    long long Size() const override { return src_.size(); }

   private:
    Source& src_;
    io::Reader in_;
    Carets& carets_;
    std::size_t given_ = 0;  // the block given before, to be taken
  };
  struct Waiting {
    std::string line;
    reading::Position at;
  };

  // The bytes of a block the reading is given; the end of the script.
  void Seen(std::string_view bytes);
  void Ended();
  // Writes what waits, as far as its lines can be shown.
  void WriteReady();
  bool Ready(const reading::Position& at) const;

  Input input_;
  Sink& out_;
  std::string kept_;           // the last bytes seen
  std::uint64_t kept_at_ = 0;  // the offset of the first
  bool ended_ = false;
  std::deque<Waiting> waiting_;
};

}  // namespace ripdump
