#include "io/memory.h"

#include <algorithm>
#include <cstring>

namespace io {

long MemoryInput::Read(char* buf, std::size_t cap) {
  const std::size_t n = std::min({cap, block_, data_.size()});
  // (An empty text may have no bytes at all to copy from.)
  if (n > 0) std::memcpy(buf, data_.data(), n);
  data_.remove_prefix(n);
  return static_cast<long>(n);
}

}  // namespace io
