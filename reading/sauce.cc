#include "reading/sauce.h"

#include <algorithm>
#include <cstring>

namespace reading {
namespace {

constexpr std::size_t kCommentLine = 64;
constexpr std::string_view kCommentId = "COMNT";
constexpr std::string_view kSauceId = "SAUCE00";
// Where the record holds the count of its comment lines.
constexpr std::size_t kCommentCount = 104;
constexpr char kCtrlZ = '\x1a';
// What is held: the end held back, and a block read after it.
constexpr std::size_t kHeld = kMostMetadata + kReadBlock;
// The buffer: room for what is held twice over, so that it is moved to the
// buffer's start once for every kHeld bytes given, and the slack the
// reading may overwrite after a block it is given.
constexpr std::size_t kBuffer = 2 * kHeld + kReadSlack;

// A text field, its trailing spaces and NULs dropped.
std::string Trimmed(std::string_view field) {
  std::size_t n = field.size();
  while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
  return std::string(field.substr(0, n));
}

std::uint32_t Little(std::string_view bytes) {
  std::uint32_t v = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes[i]);
  return v;
}

// The fields of the record at the start of `record`, its comments apart.
void ReadRecord(std::string_view record, Sauce& sauce) {
  sauce = Sauce{};
  sauce.title = Trimmed(record.substr(7, 35));
  sauce.author = Trimmed(record.substr(42, 20));
  sauce.group = Trimmed(record.substr(62, 20));
  sauce.date = Trimmed(record.substr(82, 8));
  sauce.file_size = Little(record.substr(90, 4));
  sauce.data_type = static_cast<std::uint8_t>(record[94]);
  sauce.file_type = static_cast<std::uint8_t>(record[95]);
  for (std::size_t i = 0; i < 4; ++i)
    sauce.tinfo[i] = static_cast<std::uint16_t>(Little(record.substr(96 + 2 * i, 2)));
  sauce.announced = static_cast<std::uint8_t>(record[kCommentCount]);
  sauce.flags = static_cast<std::uint8_t>(record[105]);
  const std::string_view tinfos = record.substr(106, 22);
  sauce.tinfos = std::string(tinfos.substr(0, std::min(tinfos.find('\0'), tinfos.size())));
}

// What may stand after a record that some program of the time padded.
bool Padding(char c) { return c == '\r' || c == '\n' || c == '\0' || c == ' ' || c == kCtrlZ; }

}  // namespace

std::size_t FindMetadata(std::string_view tail, Sauce& sauce) {
  if (tail.size() < kSauceSize) return tail.size();
  std::size_t start = tail.size() - kSauceSize;
  const std::string_view record = tail.substr(start);
  if (!record.starts_with(kSauceId)) {
    for (std::size_t after = 1; after <= kMostAfter && after + kSauceSize <= tail.size(); ++after) {
      if (!Padding(tail[tail.size() - after])) break;
      const std::string_view near = tail.substr(tail.size() - kSauceSize - after);
      if (!near.starts_with(kSauceId)) continue;
      ReadRecord(near, sauce);
      sauce.damage = SauceDamage::kBytesAfter;
      sauce.after = std::string(tail.substr(tail.size() - after));
      break;
    }
    return tail.size();
  }
  ReadRecord(record, sauce);
  // The comment block belongs to the record only when it is there whole.
  const std::size_t lines = sauce.announced;
  const std::size_t block = kCommentId.size() + lines * kCommentLine;
  if (lines > 0 && start >= block && tail.substr(start - block).starts_with(kCommentId)) {
    for (std::size_t i = 0; i < lines; ++i)
      sauce.comments.push_back(
          Trimmed(tail.substr(start - block + kCommentId.size() + i * kCommentLine, kCommentLine)));
    start -= block;
  } else if (lines > 0) {
    sauce.damage = SauceDamage::kNoComments;
  }
  if (start > 0 && tail[start - 1] == kCtrlZ) --start;
  return start;
}

ScriptBeforeMetadata::ScriptBeforeMetadata(Source& src)
    : src_(src), in_(src), size_(src.size()), buffer_(std::make_unique<char[]>(kBuffer)) {}

io::InputBlock ScriptBeforeMetadata::Next() {
  // Far from the end of an input of a known size, the source's own blocks
  // are given as they are.
  if (passed_ > 0) {
    in_.Consume(passed_);
    passed_ = 0;
  }
  if (held_ == 0 && !ended_ && size_ != io::BlockInput::kUnknownSize) {
    std::string_view ready = in_.Buffered();
    while (ready.empty() && !ended_) {
      ended_ = !in_.Refill();
      ready = in_.Buffered();
    }
    if (!ready.empty() &&
        offset_ + ready.size() + kMostMetadata <= static_cast<std::uint64_t>(size_)) {
      Pass(ready);
      passed_ = ready.size();
      // (The source writes no byte of it, and only the zeros of its slack
      // after it, which stand there already.)
      return {const_cast<char*>(ready.data()), static_cast<long>(ready.size())};
    }
  }
  // The block given before comes back, its slack as it was.
  if (given_ > 0) {
    std::memcpy(data() + given_, slack_, kReadSlack);
    Pass({data(), given_});
    start_ += given_;
    held_ -= given_;
    if (found_) metadata_ -= given_;
    given_ = 0;
  }
  // The source's blocks are kept as they came, so that the reading is
  // given them as it would have been without this, only later.
  while (!ended_ && held_ < kHeld) {
    const std::string_view ready = in_.Buffered();
    if (ready.empty()) {
      ended_ = !in_.Refill();
      continue;
    }
    const std::size_t n = std::min(ready.size(), kHeld - held_);
    if (start_ + held_ + n + kReadSlack > kBuffer) {
      std::memmove(buffer_.get(), data(), held_);
      start_ = 0;
    }
    std::memcpy(data() + held_, ready.data(), n);
    in_.Consume(n);
    held_ += n;
    pieces_.push_back(n);
  }
  std::size_t safe = 0;  // the bytes that may be given
  if (!ended_) {
    safe = held_ - kMostMetadata;
  } else {
    if (!found_) FindAtEnd();
    safe = metadata_;
  }
  if (safe == 0) return {data(), ended_ && src_.error() ? -1 : 0};
  const std::size_t give = std::min(pieces_.front(), safe);
  if ((pieces_.front() -= give) == 0) pieces_.pop_front();
  std::memcpy(slack_, data() + give, kReadSlack);
  given_ = give;
  return {data(), static_cast<long>(give)};
}

void ScriptBeforeMetadata::FindAtEnd() {
  found_ = true;
  metadata_ = held_;
  // After a read error the end is not the file's: nothing is taken for
  // metadata.
  if (src_.error()) return;
  const std::size_t tail = std::min(held_, kMostMetadata);
  const std::size_t at = FindMetadata({data() + held_ - tail, tail}, sauce_) + (held_ - tail);
  if (at != held_) {
    metadata_ = at;
    has_sauce_ = true;
  }
  if (has_sauce_ || sauce_.damage != SauceDamage::kNone) {
    const std::size_t record = held_ - kSauceSize - sauce_.after.size();
    sauce_.offset = offset_ + record;
    record_lines_ = LinesAfterScript(record);
    const std::size_t wrong =
        record + (sauce_.damage == SauceDamage::kBytesAfter ? kSauceSize : kCommentCount);
    sauce_.damage_at = {offset_ + wrong, 0, ColumnAt(wrong)};
    damage_lines_ = LinesAfterScript(wrong);
  }
}

void ScriptBeforeMetadata::Pass(std::string_view bytes) {
  for (std::size_t i = bytes.size(); i-- > 0;) {
    if (bytes[i] == '\n') {
      line_start_ = offset_ + i + 1;
      break;
    }
  }
  offset_ += bytes.size();
}

std::int64_t ScriptBeforeMetadata::LinesAfterScript(std::size_t at) const {
  const char* b = data();
  if (at >= metadata_) return std::count(b + metadata_, b + at, '\n');
  return -std::count(b + at, b + metadata_, '\n');
}

std::uint64_t ScriptBeforeMetadata::ColumnAt(std::size_t at) const {
  for (std::size_t i = at; i-- > 0;) {
    if (data()[i] == '\n') return at - i;
  }
  return offset_ + at - line_start_ + 1;
}

void ScriptBeforeMetadata::Tell(Summary& summary) {
  const auto line = [&summary](std::int64_t after) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(summary.lines + 1) + after);
  };
  if (has_sauce_) {
    sauce_.line = line(record_lines_);
    summary.sauce = &sauce_;
  }
  if (sauce_.damage != SauceDamage::kNone) {
    sauce_.line = line(record_lines_);
    sauce_.damage_at.line = line(damage_lines_);
    summary.damaged_sauce = &sauce_;
  }
}

}  // namespace reading
