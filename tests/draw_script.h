// A script drawn from memory, for the drawing's tests: its picture and
// what the drawing noted, with the resources and the read block size
// asked for.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "io/memory.h"
#include "io/overlap.h"
#include "ripdraw/drawing.h"

namespace ripdraw::testing {

// A number as a MegaNum of `width` digits, and numbers as pairs of them,
// for writing scripts' fields.
inline std::string Mega(int value, int width = 2) {
  std::string digits(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0; --i, value /= 36)
    digits[static_cast<std::size_t>(i)] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[value % 36];
  return digits;
}
inline std::string Pairs(std::initializer_list<int> values) {
  std::string s;
  for (const int v : values) s += Mega(v);
  return s;
}

struct DrawnScript {
  Picture picture;
  Drawn drawn;

  std::uint8_t at(int x, int y) const { return picture.at(x, y); }
};

inline DrawnScript DrawScript(std::string_view script, Resources& resources,
                              std::size_t block = io::kReadBlock) {
  DrawnScript out;
  io::MemoryInput in(script, block);
  io::ReadAhead reader(in, false);
  io::Source src(reader);
  out.drawn = Draw(src, resources, out.picture);
  return out;
}

inline DrawnScript DrawScript(std::string_view script) {
  NoResources none;
  return DrawScript(script, none);
}

// Resources held in memory: a file's bytes by its name, as given.
class MemoryResources final : public Resources {
 public:
  void Add(Resource kind, std::string name, std::string bytes) {
    files_.push_back({kind, std::move(name), std::move(bytes)});
  }
  bool Load(Resource kind, std::string_view name, std::string& bytes) override {
    asked.push_back(std::string(name));
    for (const File& f : files_) {
      if (f.kind != kind || f.name.size() != name.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < name.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
        same = same && lower(f.name[i]) == lower(name[i]);
      }
      if (!same) continue;
      bytes = f.bytes;
      return true;
    }
    return false;
  }
  std::vector<std::string> asked;  // every name asked for, in order

 private:
  struct File {
    Resource kind;
    std::string name, bytes;
  };
  std::vector<File> files_;
};

}  // namespace ripdraw::testing
