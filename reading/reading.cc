// The general way of reading a command, byte by byte, and the pieces of
// its text.
#include "reading/reading_loop.h"

namespace reading {

bool TextPieces::Next(std::string_view& piece) {
  return end_ == kOpen && lines_.Piece(piece, end_);
}

const Command& CommandReader::Read() {
  Command& c = command_;
  const Position at = lines_.bar();
  c.offset = at.offset;
  c.line = at.line;
  c.column = at.column;
  c.row = nullptr;
  c.read = 0;
  c.points = {};
  c.text = nullptr;
  c.fault = Fault::kNone;
  c.fault_param = 0;
  c.cut = 0;
  lines_.TakeJoined();
  end_ = kNotEnded;

  // Level digits: a first one of 1-9, then any, nine at most; the byte
  // after them is the type character, whatever it is.
  std::size_t n = 0;
  int b = lines_.Next(Escapes::kOff);
  if (b >= '1' && b <= '9') {
    do {
      cmd_[n++] = static_cast<char>(b);
      b = lines_.Next(Escapes::kOff);
    } while (n < 9 && b >= '0' && b <= '9');
  }
  if (b < 0) {
    c.cmd = {cmd_, n};
    c.fault = Fault::kMissingCommandCharacter;
    Spotted(b);
    end_ = b;
    return c;
  }
  cmd_[n++] = static_cast<char>(b);
  c.cmd = {cmd_, n};
  if (n <= 2)
    c.row = kCommands.Find(n == 1 ? 0 : static_cast<std::size_t>(cmd_[0] - '0'),
                           static_cast<unsigned char>(b));
  if (c.row == nullptr) {
    c.fault = Fault::kUnknownIntroducer;
    // At its first byte, which stands that many bytes before the last
    // unless a continuation came between them.
    Spotted(b);
    if (!lines_.TakeJoined()) {
      c.fault_at.offset -= n - 1;
      c.fault_at.column -= n - 1;
      c.fault_byte = static_cast<unsigned char>(cmd_[0]);
    }
    end_ = lines_.SkipRest(false);  // escapes count only after the introducer
    return c;
  }
  const bool whole = Params();
  // (Before the bytes passed over after the numbers, where a continuation
  // moves none of them.)
  c.joined = lines_.TakeJoined();
  if (whole && end_ == kNotEnded) end_ = lines_.SkipRest(false);
  return c;
}

void CommandReader::Spotted(int read) {
  const CommandLines::Spot spot = lines_.Where(read);
  command_.fault_at = spot.at;
  command_.fault_byte = spot.byte;
}

// Reads the parameters up to a text or a fault; false at a fault.
bool CommandReader::Params() {
  Command& c = command_;
  const std::span<const Param> params = c.row->params();
  const std::span<const std::uint8_t> widths = c.row->leading_widths();
  std::size_t i = c.row->leading_pairs ? lines_.TakePairs(widths.size(), c.values.data())
                                       : lines_.TakeNumbers(widths, c.values.data());
  c.read = i;
  for (; i < params.size(); ++i) {
    const Param& p = params[i];
    switch (p.kind) {
      case Kind::kNumber: {
        const Fault f = Digits(p.width, c.row->short_last && i + 1 == params.size(), c.values[i]);
        if (f != Fault::kNone) return Faulty(f, i);
        if (end_ != kNotEnded) break;  // the last number, cut short
        // Past a continuation or the end of a block: the rest straight
        // from the block again.
        const std::size_t more =
            i + 1 < widths.size() ? lines_.TakeNumbers(widths.subspan(i + 1), &c.values[i + 1]) : 0;
        i += more;
        break;
      }
      case Kind::kPoints:
        if (!Points(i)) return false;
        break;
      case Kind::kText:
        text_.Start();
        c.text = &text_;
        c.read = i + 1;
        end_ = kNotEnded;
        return false;  // the consumer reads it; nothing follows a text
    }
    c.read = i + 1;
  }
  return true;
}

Fault CommandReader::Digits(std::size_t width, bool may_be_short, std::uint64_t& value) {
  std::uint64_t v = 0;
  std::size_t got = lines_.Digits(width, v);
  while (got < width) {
    const int b = lines_.Next(Escapes::kOff);
    if (b < 0) {
      if (may_be_short && got > 0) {
        end_ = b;
        command_.cut = got;
        break;
      }
      Spotted(b);
      command_.fault_digits = got;
      end_ = b;
      return Fault::kTooFewDigits;
    }
    const int d = CommandLines::kDigit[static_cast<unsigned char>(b)];
    if (d < 0) {
      Spotted(b);
      command_.fault_digits = got;
      // The rest of the command is passed over, from this byte on: a
      // backslash here pairs with the byte after it.
      end_ = lines_.SkipRest(b == '\\');
      return Fault::kNonMegaNumDigit;
    }
    v = v * 36 + static_cast<std::uint64_t>(d);
    ++got;
    got += lines_.Digits(width - got, v);
  }
  value = v;
  return Fault::kNone;
}

bool CommandReader::Points(std::size_t param) {
  Command& c = command_;
  const std::size_t count = static_cast<std::size_t>(c.values[param - 1]);
  std::size_t i = lines_.TakePoints(count, points_.data());
  while (i < count) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    Fault f = Digits(2, false, x);
    if (f == Fault::kNone) {
      f = Digits(2, false, y);
      if (f != Fault::kNone) command_.fault_digits += 2;  // the digits of the pair
    }
    if (f != Fault::kNone) {
      c.points = {points_.data(), i};  // the complete pairs
      return Faulty(f, param);
    }
    points_[i++] = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    i += lines_.TakePoints(count - i, &points_[i]);
  }
  c.points = {points_.data(), count};
  return true;
}

}  // namespace reading
