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
  std::uint64_t offset = 0;         // of the command's bar, 0-based, in the input
  std::uint64_t line = 0;           // of the bar, 1-based, counting LF bytes
  std::uint64_t column = 0;         // of the bar, 1-based, on its physical line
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

  bool malformed() const { return fault != Fault::kNone; }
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
  // The metadata record at the script's end (sauce.h), or nullptr; valid
  // until the reading returns.
  const Sauce* sauce = nullptr;
};

}  // namespace reading
