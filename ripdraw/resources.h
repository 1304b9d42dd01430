// What a drawing asks of the world besides the script: the files of
// fonts, icons and scenes, by name. The program's entry finds them in the
// folders it was given; the drawing knows no files.
#pragma once

#include <string>
#include <string_view>

namespace ripdraw {

enum class Resource { kFont, kIcon, kScene };

class Resources {
 public:
  virtual ~Resources() = default;
  // The bytes of the file `name` of that kind ("TRIP.CHR", "MEOW3.ICN",
  // "MENU.RIP"), its name matched without regard to letter case; false
  // when there is none, or it cannot be read.
  virtual bool Load(Resource kind, std::string_view name, std::string& bytes) = 0;
};

// Something drawn with a substitute or passed over, because its file was
// not had or could not be used.
struct Substitute {
  std::string what;   // what it is and its file's name: "font TRIP.CHR", "icon MEOW3.ICN"
  std::string fault;  // what is wrong with the file found ("no header"); "" when none was had
  bool operator==(const Substitute&) const = default;
};

// No files at all.
class NoResources final : public Resources {
 public:
  bool Load(Resource, std::string_view, std::string&) override { return false; }
};

}  // namespace ripdraw
