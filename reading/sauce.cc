#include "reading/sauce.h"

#include <algorithm>
#include <cstring>

namespace reading {
namespace {

constexpr std::size_t kCommentLine = 64;
constexpr std::string_view kCommentId = "COMNT";
constexpr char kCtrlZ = '\x1a';
// The buffer: what is held back, a block read after it, and the slack the
// reading may overwrite after a block it is given.
constexpr std::size_t kBuffer = kMostMetadata + kReadBlock + kReadSlack;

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

}  // namespace

std::size_t FindMetadata(std::string_view tail, Sauce& sauce) {
  if (tail.size() < kSauceSize) return tail.size();
  std::size_t start = tail.size() - kSauceSize;
  const std::string_view record = tail.substr(start);
  if (!record.starts_with("SAUCE00")) return tail.size();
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
  const auto lines = static_cast<unsigned char>(record[104]);
  sauce.flags = static_cast<std::uint8_t>(record[105]);
  const std::string_view tinfos = record.substr(106, 22);
  sauce.tinfos = std::string(tinfos.substr(0, std::min(tinfos.find('\0'), tinfos.size())));
  // The comment block belongs to the record only when it is there whole.
  const std::size_t block = kCommentId.size() + lines * kCommentLine;
  if (lines > 0 && start >= block && tail.substr(start - block).starts_with(kCommentId)) {
    for (std::size_t i = 0; i < lines; ++i)
      sauce.comments.push_back(
          Trimmed(tail.substr(start - block + kCommentId.size() + i * kCommentLine, kCommentLine)));
    start -= block;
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
      offset_ += ready.size();
      passed_ = ready.size();
      // (The source writes no byte of it, and only the zeros of its slack
      // after it, which stand there already.)
      return {const_cast<char*>(ready.data()), static_cast<long>(ready.size())};
    }
  }
  // The block given before comes back: its slack as it was, and what
  // followed it to the buffer's start.
  if (given_ > 0) {
    std::memcpy(buffer_.get() + given_, slack_, kReadSlack);
    std::memmove(buffer_.get(), buffer_.get() + given_, held_ - given_);
    held_ -= given_;
    offset_ += given_;
    if (found_) metadata_ -= given_;
    given_ = 0;
  }
  while (!ended_ && held_ < kMostMetadata + kReadBlock) {
    const std::string_view ready = in_.Buffered();
    if (ready.empty()) {
      ended_ = !in_.Refill();
      continue;
    }
    const std::size_t n = std::min(ready.size(), kMostMetadata + kReadBlock - held_);
    std::memcpy(buffer_.get() + held_, ready.data(), n);
    in_.Consume(n);
    held_ += n;
  }
  std::size_t give = 0;
  if (!ended_) {
    give = held_ - kMostMetadata;
  } else {
    if (!found_) {
      found_ = true;
      metadata_ = held_;
      // After a read error the end is not the file's: nothing is taken
      // for metadata.
      if (!src_.error()) {
        const std::size_t tail = std::min(held_, kMostMetadata);
        const std::size_t at =
            FindMetadata({buffer_.get() + held_ - tail, tail}, sauce_) + (held_ - tail);
        if (at != held_) {
          metadata_ = at;
          sauce_.offset = offset_ + held_ - kSauceSize;
          has_sauce_ = true;
        }
      }
    }
    give = metadata_;
  }
  if (give == 0) return {buffer_.get(), ended_ && src_.error() ? -1 : 0};
  std::memcpy(slack_, buffer_.get() + give, kReadSlack);
  given_ = give;
  return {buffer_.get(), static_cast<long>(give)};
}

const Sauce* ScriptBeforeMetadata::sauce(std::uint64_t script_lines) {
  if (!has_sauce_) return nullptr;
  const char* metadata = buffer_.get() + metadata_;
  const char* record = buffer_.get() + held_ - kSauceSize;
  sauce_.line = script_lines + 1 + static_cast<std::uint64_t>(std::count(metadata, record, '\n'));
  return &sauce_;
}

}  // namespace reading
