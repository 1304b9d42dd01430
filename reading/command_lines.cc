#include "reading/command_lines.h"

namespace reading {
namespace {

// A CR given back, followed by the zeros that stand after every block.
constexpr char kHeldCr[1 + kReadSlack] = {'\r'};

}  // namespace

constinit const CommandLines::PairTable CommandLines::kPairValue = [] {
  PairTable t{};
  for (std::size_t i = 0; i < 256 * 256; ++i) {
    const int high = kDigit[i & 0xFF];
    const int low = kDigit[i >> 8];
    t.value[i] = static_cast<std::int16_t>(high < 0 || low < 0 ? -1 : high * 36 + low);
  }
  return t;
}();

CommandLines::CommandLines(Source& src, Origin origin)
    : in_(src), lines_(origin.line - 1), line_start_(origin.offset) {
  const std::string_view block = in_.Buffered();
  p_ = block.data();
  e_ = p_ + block.size();
  end_offset_ = origin.offset + block.size();
}

CommandLines::~CommandLines() {
  const char* at = held_p_ != nullptr ? held_p_ : p_;
  in_.Consume(static_cast<std::size_t>(at - in_.Buffered().data()));
}

bool CommandLines::Refill() {
  if (held_p_ != nullptr) {
    p_ = held_p_;
    e_ = held_e_;
    held_p_ = held_e_ = nullptr;
    if (p_ != e_) return true;
  }
  const bool more = in_.Refill();
  const std::string_view block = in_.Buffered();
  p_ = block.data();
  e_ = p_ + block.size();
  end_offset_ += block.size();
  return more;
}

int CommandLines::Special(Escapes escapes) {
  for (;;) {
    if (p_ == e_) {
      if (!Refill()) return kEndOfData;
      continue;
    }
    const char c = *p_;
    switch (c) {
      case '|':
        MarkBar();
        ++p_;
        return kBar;
      case '\n':
        ++p_;
        ended_line_start_ = line_start_;
        CountLine();
        at_line_start_ = true;
        return kLineEnd;
      case '\r':
        ++p_;
        at_line_start_ = true;
        cr_ended_line_ = true;
        return kLineEnd;
      case '\\': {
        ++p_;
        const int next = Peek();
        if (next == '\n') {  // a continuation: both bytes go
          ++p_;
          CountLine();
          joined_ = true;
          continue;
        }
        if (next == '\r') {
          if (p_ + 1 != e_) {
            // Before a lone CR the backslash is itself, and the CR ends the line.
            if (p_[1] != '\n') return '\\';
            p_ += 2;
            CountLine();
            joined_ = true;
            continue;
          }
          ++p_;  // the CR ends the block: the byte after it is in the next
          if (Peek() == '\n') {
            ++p_;
            CountLine();
            joined_ = true;
            continue;
          }
          held_p_ = p_;
          held_e_ = e_;
          p_ = kHeldCr;
          e_ = kHeldCr + 1;
          return '\\';
        }
        if (escapes == Escapes::kOn && (next == '|' || next == '!' || next == '\\')) {
          ++p_;
          return next;
        }
        return '\\';  // any other pair keeps both bytes: the next is read as it stands
      }
      default:  // 0, or an ordinary byte at the start of a block
        ++p_;
        return static_cast<unsigned char>(c);
    }
  }
}

CommandLines::Spot CommandLines::Where(int read) const {
  if (read == kBar) return {bar(), '|'};
  // The offset of p_, which may stand just past the block's end, or on or
  // just past a CR given back, the last byte of the block before the one
  // held: no address before it is formed.
  const std::uint64_t here = held_p_ == nullptr
                                 ? Offset(p_)
                                 : end_offset_ - static_cast<std::uint64_t>(held_e_ - held_p_) -
                                       static_cast<std::uint64_t>(e_ - p_);
  if (read == kEndOfData) return {{here, lines_ + 1, here - line_start_ + 1}, kEndOfScript};
  const std::uint64_t at = here - 1;  // the byte read last
  if (read == kLineEnd && p_[-1] == '\n') return {{at, lines_, at - ended_line_start_ + 1}, '\n'};
  return {{at, lines_ + 1, at - line_start_ + 1}, read == kLineEnd ? '\r' : read};
}

void CommandLines::SkipEscaped() {
  const int next = Peek();
  if (next == '|' || next == '!' || next == '\\') ++p_;
}

}  // namespace reading
