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
          continue;
        }
        if (next == '\r') {
          if (p_ + 1 != e_) {
            // Before a lone CR the backslash is itself, and the CR ends the line.
            if (p_[1] != '\n') return '\\';
            p_ += 2;
            CountLine();
            continue;
          }
          ++p_;  // the CR ends the block: the byte after it is in the next
          if (Peek() == '\n') {
            ++p_;
            CountLine();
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

void CommandLines::SkipEscaped() {
  const int next = Peek();
  if (next == '|' || next == '!' || next == '\\') ++p_;
}

}  // namespace reading
