// The terminal's screens beside the project, when they are there: each
// screen with the script that made it, the script drawn with the fonts and
// icons beside them, and how many of its pixels differ from the screen's.
// For the test of exactness and the tool that compares by eye.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ripdraw/drawing.h"
#include "ripdraw/picture.h"
#include "ripdraw/resources.h"
#include "tests/png_file.h"

namespace ripdraw::testing {

namespace fs = std::filesystem;

// RIPDRAW_SCREENS, RIPDRAW_FONTS, RIPDRAW_ICONS in the environment, or
// the folders the build was set up with; the corpus as the other tests
// find it.
fs::path ScreensDir();
fs::path FontsDir();
fs::path IconsDir();
fs::path ScriptsDir();

// The files of a kind in folders: fonts in one, icons and scenes in
// another and then in the script's own; names matched without regard to
// case.
class FolderResources final : public Resources {
 public:
  FolderResources(fs::path fonts, fs::path icons, fs::path script_folder)
      : fonts_(std::move(fonts)), icons_(std::move(icons)), own_(std::move(script_folder)) {}
  bool Load(Resource kind, std::string_view name, std::string& bytes) override;

 private:
  fs::path fonts_, icons_, own_;
};

struct ScreenCase {
  std::string name;  // "set1/11FV"
  fs::path script, screen;
};

// Every screen that has its script, in a fixed order; empty when either
// folder is absent.
std::vector<ScreenCase> Screens();

struct Measured {
  bool ok = false;
  std::string error;   // when not ok
  long differing = 0;  // pixels whose colours differ
  Picture drawn;
  Drawn what;
  double draw_seconds = 0;  // the drawing alone
  IndexedPicture reference;
};

// The case's script drawn with the shared fonts and icons, beside its
// screen; only its first `until` bytes when that is given, to look at the
// drawing part-way.
Measured Measure(const ScreenCase& screen, std::size_t until = std::string::npos);

// The colours of a picture as they show.
IndexedPicture AsIndexed(const Picture& picture);

// The screen dimmed, with the differing pixels lit in the colour the
// drawing gave them, over a white frame... for looking at: three pictures
// side by side, the screen, the drawing and the difference.
IndexedPicture SideBySide(const Measured& m);

std::string Slurp(const fs::path& path);

}  // namespace ripdraw::testing
