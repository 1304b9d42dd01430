// The screens, their scripts drawn, and the count of differing pixels.
#include "tests/screens.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "io/memory.h"
#include "io/overlap.h"

namespace ripdraw::testing {
namespace {

// Pairs reference screens with their scripts, draws a script and measures it against its screen,
// and lays the result out for viewing. Screens finds the cases, Measure takes one and draws it
// with files that FolderResources looks up, and SideBySide turns a successful Measured into one
// picture. The folders come from the environment, where an empty variable counts as unset, or else
// from the build. Folder scans take an error code, so an absent folder yields no entries instead
// of an exception.
fs::path FromEnvironment(const char* variable, const char* built) {
  const char* dir = std::getenv(variable);
  return dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::path(built);
}

// Folds only ASCII A to Z, so matching does not depend on the locale.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return s;
}

// The file of `folder` named `name` in any case.
bool FindIn(const fs::path& folder, std::string_view name, std::string& bytes) {
  if (folder.empty()) return false;
  std::error_code ec;
  const std::string want = Lower(std::string(name));
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file() || Lower(entry.path().filename().string()) != want) continue;
    // The first match in directory order is taken. That order is unspecified, so names differing
    // only in case should not share a folder.
    bytes = Slurp(entry.path());
    return true;
  }
  return false;
}

}  // namespace

fs::path ScreensDir() { return FromEnvironment("RIPDRAW_SCREENS", RIPDRAW_SCREENS_DIR); }
fs::path FontsDir() { return FromEnvironment("RIPDRAW_FONTS", RIPDRAW_FONTS_DIR); }
fs::path IconsDir() { return FromEnvironment("RIPDRAW_ICONS", RIPDRAW_ICONS_DIR); }
fs::path ScriptsDir() { return FromEnvironment("VSCR_CORPUS", VSCR_CORPUS_DIR); }

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FolderResources::Load(Resource kind, std::string_view name, std::string& bytes) {
  // A name is a file's name, never a path.
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return false;
  // Fonts have no fallback to the script's own folder, unlike icons.
  if (kind == Resource::kFont) return FindIn(fonts_, name, bytes);
  return FindIn(icons_, name, bytes) || FindIn(own_, name, bytes);
}

std::vector<ScreenCase> Screens() {
  std::vector<ScreenCase> cases;
  std::error_code ec;
  const fs::path screens = ScreensDir(), scripts = ScriptsDir();
  for (const auto& entry : fs::recursive_directory_iterator(screens, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    // The path below the screens folder, less its extension, is the key to the script:
    // set1/11FV.png gives set1/11FV.
    fs::path rel = fs::relative(entry.path(), screens, ec).replace_extension();
    for (const char* ext : {".RIP", ".rip"}) {
      fs::path script = scripts / rel;
      // Appending keeps dots within a name: "a.b" becomes "a.b.RIP", where replace_extension would
      // give "a.RIP".
      script += ext;
      if (fs::is_regular_file(script, ec)) {
        cases.push_back({rel.generic_string(), script, entry.path()});
        // One case per screen, even where the file system ignores case and both spellings would
        // match.
        break;
      }
    }
  }
  std::sort(cases.begin(), cases.end(),
            [](const ScreenCase& a, const ScreenCase& b) { return a.name < b.name; });
  return cases;
}

IndexedPicture AsIndexed(const Picture& picture) {
  IndexedPicture out;
  out.width = kWidth;
  out.height = kHeight;
  out.indices.assign(picture.pixels.begin(), picture.pixels.end());
  for (const std::uint8_t master : picture.palette) {
    const Rgb c = RgbOf(master);
    out.palette.push_back({c.r, c.g, c.b});
  }
  return out;
}

Measured Measure(const ScreenCase& screen, std::size_t until) {
  Measured m;
  const std::string png = Slurp(screen.screen);
  if (!ReadPng(png, m.reference, m.error)) return m;
  // The comparison below indexes the reference by the drawing's pixel positions, so the sizes must
  // agree first. Returning here leaves ok false.
  if (m.reference.width != kWidth || m.reference.height != kHeight ||
      m.reference.palette.size() < 16) {
    m.error = "not a 640 x 350 screen with 16 colours";
    return m;
  }
  const std::string script = Slurp(screen.script).substr(0, until);
  FolderResources resources(FontsDir(), IconsDir(), screen.script.parent_path());
  io::MemoryInput in(script);
  io::ReadAhead reader(in, false);
  io::Source src(reader);
  // FolderResources reads nothing until Load is called, so the fonts and icons that Draw asks for
  // are read within the measured time.
  const auto start = std::chrono::steady_clock::now();
  m.what = Draw(src, resources, m.drawn);
  m.draw_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Taken after Draw, so these are the colours of the final palette, applied to all pixels
  // whenever they were drawn.
  std::array<Rgb8, 16> ours;
  for (std::size_t i = 0; i < 16; ++i) {
    const Rgb c = RgbOf(m.drawn.palette[i]);
    ours[i] = {c.r, c.g, c.b};
  }
  for (std::size_t i = 0; i < m.drawn.pixels.size(); ++i) {
    const std::uint8_t theirs = m.reference.indices[i];
    const Rgb8 want = theirs < m.reference.palette.size() ? m.reference.palette[theirs] : Rgb8{};
    // Colours are compared, not indices, because the PNG may number its palette differently. Two
    // indices that show the same colour do not count as a difference.
    if (!(ours[m.drawn.pixels[i] & 15] == want)) ++m.differing;
  }
  m.ok = true;
  return m;
}

// Needs a Measured whose ok is true, since it reads a full screen of reference indices without
// checking.
IndexedPicture SideBySide(const Measured& m) {
  // Colours 0-15 the screen's, 16-31 the drawing's, 32-47 the screen's
  // dimmed, 48 the mark of a difference, 49 the frame.
  IndexedPicture out;
  constexpr int kGap = 4;
  // With screens 640 wide this makes 1928, the three panels starting at x = 0, 644 and 1288.
  out.width = kWidth * 3 + kGap * 2;
  out.height = kHeight;
  for (std::size_t i = 0; i < 16; ++i)
    out.palette.push_back(i < m.reference.palette.size() ? m.reference.palette[i] : Rgb8{});
  for (const std::uint8_t master : m.drawn.palette) {
    const Rgb c = RgbOf(master);
    out.palette.push_back({c.r, c.g, c.b});
  }
  // The entry is copied before push_back, which may move the palette's storage. Dividing by 3 dims
  // it: 255 becomes 85.
  for (std::size_t i = 0; i < 16; ++i) {
    const Rgb8 c = out.palette[i];
    out.palette.push_back({static_cast<std::uint8_t>(c.r / 3), static_cast<std::uint8_t>(c.g / 3),
                           static_cast<std::uint8_t>(c.b / 3)});
  }
  out.palette.push_back({255, 128, 0});
  out.palette.push_back({255, 255, 255});
  // Everything starts as entry 49, so the gaps between panels stay white without being drawn.
  out.indices.assign(static_cast<std::size_t>(out.width) * kHeight, 49);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
      const std::uint8_t theirs = m.reference.indices[at] & 15, ours = m.drawn.pixels[at] & 15;
      const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
      out.indices[row + static_cast<std::size_t>(x)] = theirs;
      out.indices[row + static_cast<std::size_t>(x + kWidth + kGap)] =
          static_cast<std::uint8_t>(16 + ours);
      const bool same = out.palette[theirs] == out.palette[16 + ours];
      // A screen pixel of index 3 becomes 35, its dimmed form, when the colours agree. Otherwise
      // it becomes 48, the same orange for every difference, whatever colour was drawn.
      out.indices[row + static_cast<std::size_t>(x + 2 * (kWidth + kGap))] =
          same ? static_cast<std::uint8_t>(32 + theirs) : 48;
    }
  }
  return out;
}

}  // namespace ripdraw::testing
