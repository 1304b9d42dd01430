// One read command, as the reading describes it to a consumer: where the
// command stands, its introducer and row, the parameters read, and what
// is wrong with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "reading/commands.h"
#include "reading/streams.h"

namespace reading {

class CommandLines;

enum class Fault : std::uint8_t {
  kNone,
  kTooFewDigits,     // the command ended inside a parameter
  kNonMegaNumDigit,  // a byte other than 0-9 A-Z where a digit must stand
  kUnknownIntroducer,
  kMissingCommandCharacter,
};

// Whether the fault is at a parameter, `fault_param`.
constexpr bool AtParam(Fault fault) {
  return fault == Fault::kTooFewDigits || fault == Fault::kNonMegaNumDigit;
}

struct Point {
  std::uint16_t x;
  std::uint16_t y;
};

// Where a byte stands in the input: its offset from 0, its line from 1
// counting LF bytes, and its column from 1 counting bytes from the last LF.
struct Position {
  std::uint64_t offset = 0;
  std::uint64_t line = 1;
  std::uint64_t column = 1;
};

// What a fault's byte is when the script ends there.
inline constexpr int kEndOfScript = -1;

// A text parameter, handed over piece by piece as the script gives it, so
// that a text of any length takes no memory: the bytes as they stand
// (code page 437), escapes resolved, continuations removed.
class TextPieces {
 public:
  explicit TextPieces(CommandLines& lines) : lines_(lines) {}
  TextPieces(const TextPieces&) = delete;
  TextPieces& operator=(const TextPieces&) = delete;

  // The next piece, valid until the next call; false once the text has
  // ended (and for every call after that). No piece is empty.
  bool Next(std::string_view& piece);

  // Starts a new text; what ended the one before.
  void Start() { end_ = kOpen; }
  int end() const { return end_; }
  bool ended() const { return end_ != kOpen; }

 private:
  static constexpr int kOpen = 0;
  CommandLines& lines_;
  int end_ = kOpen;
};

struct Command {
  std::uint64_t offset = 0;  // of the command's bar, 0-based, in the input
  std::uint64_t line = 0;    // of the bar, 1-based, counting LF bytes
  // Of the bar, 1-based, on its physical line; 0 for a command read
  // straight from the block, where the consumer that asks for it (consumer.h)
  // has the offset of its line's start instead: Column() gives either.
  std::uint64_t column = 0;
  std::uint64_t line_start = 0;
  std::string_view cmd;             // the introducer's bytes, without the bar
  const CommandRow* row = nullptr;  // none for an unknown or missing introducer
  // The parameters read whole, from the row's first: the numbers among
  // them by index (those past `read` are not set), the point list's
  // pairs; a text among them is `text`.
  std::size_t read = 0;
  std::array<std::uint64_t, kMaxParams> values;
  std::span<const Point> points;
  TextPieces* text = nullptr;
  // What is wrong, and at which parameter. A point list at fault keeps its
  // complete pairs in `points`.
  Fault fault = Fault::kNone;
  std::size_t fault_param = 0;
  // Of a fault, where it is and what stands there: the byte that is no
  // digit, or the first byte of an unknown introducer; or what ended the
  // command too soon, '|', CR or LF, or kEndOfScript. And the digits of the
  // number at fault read before it (of a point list, of its pair).
  Position fault_at;
  int fault_byte = 0;
  std::size_t fault_digits = 0;
  // Of a well-formed command: the digits of its last number when the end
  // of the command cut it short (fewer than its width), else 0.
  std::size_t cut = 0;
  // A continuation joined two lines among its introducer and numbers: they
  // do not all stand on the line of its bar.
  bool joined = false;

  bool malformed() const { return fault != Fault::kNone; }
  std::uint64_t Column() const { return column != 0 ? column : offset - line_start + 1; }
};

// Where the reading of a script, or of a piece of one, starts: at the
// start of a line, outside any command.
struct Origin {
  std::uint64_t offset = 0;
  std::uint64_t line = 1;
};

struct Sauce;

// What the reading of a script found.
struct Summary {
  std::uint64_t commands = 0;
  std::uint64_t malformed = 0;
  std::uint64_t lines = 0;  // the LF bytes of the script read
  bool read_error = false;  // the input failed; what came before it was read
  // The metadata record at the script's end (sauce.h), or nullptr; and a
  // record at the end that is damaged, that one or one the script holds,
  // or nullptr. Valid until the reading returns.
  const Sauce* sauce = nullptr;
  const Sauce* damaged_sauce = nullptr;
};

}  // namespace reading
