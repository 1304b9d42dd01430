// The script's bytes seen on their way to the reading, and the lines of
// the check written with the script's line and caret once that line is whole.
#include "ripdump/carets.h"

#include <algorithm>

#include "ripdump/output.h"

namespace ripdump {
namespace {

// Where a script's line ends for the eye: at its line end, or at the
// Ctrl-Z that starts a file's metadata.
bool EndsLine(char c) { return c == '\n' || c == '\r' || c == '\x1a'; }

// The one character each byte shows as.
void AppendShown(std::string& out, unsigned char b) {
  char32_t c = Cp437(b);
  if (b < 0x20) c = 0x2400 + b;  // the control pictures: ␀ ... ␟
  if (b == 0x7F) c = 0x2421;     // ␡
  const Short utf8 = Utf8(c);
  out.append(utf8.text, utf8.size);
}

constexpr std::string_view kCut = "…";

}  // namespace

io::InputBlock Carets::Input::Next() {
  if (given_ > 0) {
    in_.Consume(given_);
    given_ = 0;
  }
  std::string_view ready = in_.Buffered();
  while (ready.empty()) {
    if (!in_.Refill()) {
      carets_.Ended();
      return {nullptr, src_.error() ? -1 : 0};
    }
    ready = in_.Buffered();
  }
  carets_.Seen(ready);
  given_ = ready.size();
  // (The source writes no byte of it, and only the zeros of its slack
  // after it, which stand there already.)
  return {const_cast<char*>(ready.data()), static_cast<long>(ready.size())};
}

Carets::Carets(Source& src, Sink& out) : input_(src, *this), out_(out) {}

void Carets::Seen(std::string_view bytes) {
  kept_.append(bytes);
  if (kept_.size() > 2 * kKept) {
    const std::size_t dropped = kept_.size() - kKept;
    kept_.erase(0, dropped);
    kept_at_ += dropped;
  }
  WriteReady();
}

void Carets::Ended() {
  ended_ = true;
  WriteReady();
}

void Carets::Add(std::string_view line, const reading::Position& at) {
  waiting_.push_back({std::string(line), at});
  WriteReady();
}

void Carets::Finish() { Ended(); }

bool Carets::Ready(const reading::Position& at) const {
  if (ended_) return true;
  const std::uint64_t end = kept_at_ + kept_.size();
  if (at.offset + kShown <= end) return true;
  if (at.offset >= end) return false;
  const std::string_view rest = std::string_view(kept_).substr(at.offset - kept_at_);
  return std::any_of(rest.begin(), rest.end(), EndsLine);
}

void Carets::WriteReady() {
  while (!waiting_.empty() && Ready(waiting_.front().at)) {
    const Waiting& w = waiting_.front();
    std::string text = w.line + Shown(kept_, kept_at_, w.at);
    Writer out(out_);
    out.WriteText(text);
    waiting_.pop_front();
  }
}

std::string Carets::Shown(std::string_view bytes, std::uint64_t start,
                          const reading::Position& at) {
  const std::uint64_t end = start + bytes.size();
  if (at.offset < start || at.offset > end) return "";  // no longer kept
  const auto byte = [&](std::uint64_t offset) { return bytes[offset - start]; };
  // The line's bytes around the fault: from the line's start (as far as
  // they are kept) to its end, or to the most shown after the fault.
  const std::uint64_t line_start = at.offset - (at.column - 1);
  const std::uint64_t from = std::max(line_start, start);
  std::uint64_t to = at.offset;
  while (to < end && to < at.offset + kShown && !EndsLine(byte(to))) ++to;
  const bool more = to < end && !EndsLine(byte(to));
  std::uint64_t a = from;
  std::uint64_t b = to;
  if (b - a > kShown) {
    a = std::max(from, at.offset - std::min<std::uint64_t>(at.offset, kShown / 2));
    b = std::min(to, a + kShown);
    a = std::max(from, b - kShown);
  }
  const bool cut_before = a > line_start;
  const std::string number = std::to_string(at.line);
  std::string shown = " " + number + " | ";
  if (cut_before) shown += kCut;
  for (std::uint64_t i = a; i < b; ++i) AppendShown(shown, static_cast<unsigned char>(byte(i)));
  if (b < to || more) shown += kCut;
  shown += '\n';
  shown += std::string(number.size() + 1, ' ') + " | ";
  shown += std::string((cut_before ? 1 : 0) + (at.offset - a), ' ');
  shown += "^\n";
  return shown;
}

}  // namespace ripdump
