// The text of the corpus's scripts against the terminal's screens: a
// consumer of the reading that draws only the text (TEXT, TEXT_XY, MOVE,
// FONT_STYLE, REGION_TEXT, the text window and raw text) in the colours
// COLOR gives, clipped to the viewport, with the terminal's fonts; then,
// in the areas that text drew, the pixels that differ from the screen.
// Each screen's figure is a row of the table below, which fails when a
// screen gets worse. Skips itself when the screens or fonts are absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "io/convert.h"
#include "io/memory.h"
#include "reading/reading.h"
#include "ripdraw/text.h"
#include "ripdraw/text_region.h"
#include "ripdraw/text_window.h"
#include "tests/png_file.h"
#include "text_doubles.h"

namespace ripdraw {
namespace {

namespace fs = std::filesystem;
using reading::Command;
using reading::ParamOf;
using reading::RowOf;

constexpr std::uint8_t kUndrawn = 0xFF;

std::string Folder(const char* variable, const char* built_with) {
  const char* dir = std::getenv(variable);
  return dir != nullptr && *dir != '\0' ? dir : built_with;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FolderFonts final : public Resources {
 public:
  explicit FolderFonts(fs::path folder) : folder_(std::move(folder)) {}
  bool Load(Resource, std::string_view name, std::string& bytes) override {
    const fs::path path = folder_ / std::string(name);
    if (!fs::exists(path)) return false;
    bytes = FileBytes(path);
    return true;
  }

 private:
  fs::path folder_;
};

// The screen that text draws on, undrawn pixels kept apart, and the areas
// each command's text drew in, with its colour.
class TextScreen final : public text_doubles::Screen {
 public:
  struct Area {
    TextRect box;
    std::uint8_t color;
    bool erased = false;  // a window's cells cleared, which later graphics may cover
  };
  TextScreen() { pixels.fill(kUndrawn); }
  std::vector<Area> areas;
  bool active = false;  // within a command that draws text
  TextRect box{};
  bool any = false;

  void Note(int x0, int y0, int x1, int y1) {
    const TextRect r = {
        std::max({std::min(x0, x1), clip.x0}), std::max({std::min(y0, y1), clip.y0}),
        std::min({std::max(x0, x1), clip.x1}), std::min({std::max(y0, y1), clip.y1})};
    if (r.x0 > r.x1 || r.y0 > r.y1) return;
    if (!any) box = r;
    box = {std::min(box.x0, r.x0), std::min(box.y0, r.y0), std::max(box.x1, r.x1),
           std::max(box.y1, r.y1)};
    any = true;
  }
  void Begin() { any = false; }
  void Finish(std::uint8_t c) {
    if (any) areas.push_back({{box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1}, c});
    any = false;
  }
  void Line(int x0, int y0, int x1, int y1) override {
    Screen::Line(x0, y0, x1, y1);
    Note(x0, y0, x1, y1);
  }
  void Pixel(int x, int y) override {
    Screen::Pixel(x, y);
    Note(x, y, x, y);
  }
  void Fill(const TextRect& area, std::uint8_t c) override {
    Screen::Fill(area, c);
    areas.push_back({area, kUndrawn, true});  // compared pixel by pixel, whatever the colour
  }
  // Graphics were drawn: the window's clearings so far may lie under
  // them, and are compared no more.
  void Covered() {
    for (const Area& a : areas) {
      if (!a.erased) continue;
      for (int y = std::max(a.box.y0, 0); y <= std::min(a.box.y1, text_doubles::kHeight - 1); ++y)
        for (int x = std::max(a.box.x0, 0); x <= std::min(a.box.x1, text_doubles::kWidth - 1); ++x)
          Put(x, y, kUndrawn);
    }
    std::erase_if(areas, [](const Area& a) { return a.erased; });
  }
};

// The consumer: text and what text depends on, nothing else.
class TextOnly {
 public:
  TextOnly(Resources& fonts) : text_(fonts, substitutes_), window_(screen_) {}

  TextScreen& screen() { return screen_; }

  void OnText(std::string_view bytes, std::uint64_t) { window_.Write(bytes); }
  struct Run {
    TextOnly& t;
    template <std::size_t kRow>
    void OnRow(const Command& c) {
      t.Do(kRow, c, {});
    }
  };
  Run OnLine(std::uint64_t) { return {*this}; }
  void OnCommand(const Command& c) {
    if (c.row == nullptr || c.malformed()) return;
    std::string text;
    for (std::string_view piece; c.text != nullptr && c.text->Next(piece) && text.size() < 4096;)
      text += piece;
    Do(reading::kCommands.IndexOf(*c.row), c, text);
  }
  void OnEnd(const reading::Summary&) { window_.Flush(); }

 private:
  int Value(const Command& c, std::size_t i) const { return static_cast<int>(c.values[i]); }
  void Draw(int x, int y, std::string_view s) {
    screen_.Begin();
    text_.Draw(screen_, x, y, s);
    screen_.Finish(screen_.color);
  }
  void Do(std::size_t row, const Command& c, const std::string& s) {
    window_.Flush();
    switch (row) {
      case RowOf("RESET_WINDOWS"):
        screen_.pixels.fill(kUndrawn);
        screen_.areas.clear();
        screen_.color = 15;
        screen_.clip = {0, 0, 639, 349};
        text_.set_style({});
        window_.Reset();
        break;
      case RowOf("COLOR"):
        screen_.color = static_cast<std::uint8_t>(c.values[0] & 15);
        break;
      case RowOf("VIEWPORT"):
        screen_.clip = {Value(c, 0), Value(c, 1), Value(c, 2), Value(c, 3)};
        break;
      case RowOf("FONT_STYLE"):
        text_.set_style(FontStyleOf(text_.style(), Value(c, 0), Value(c, 1), Value(c, 2)));
        break;
      case RowOf("MOVE"):
        x_ = Value(c, 0), y_ = Value(c, 1);
        break;
      case RowOf("TEXT"):
        Draw(x_, y_, s);
        if (!text_.style().vertical) x_ += text_.Width(s);
        break;
      case RowOf("TEXT_XY"):
        Draw(Value(c, 0), Value(c, 1), s);
        break;
      case RowOf("TEXT_WINDOW"):
        window_.Define(Value(c, 0), Value(c, 1), Value(c, 2), Value(c, 3), Value(c, 4),
                       Value(c, 5));
        break;
      case RowOf("GOTOXY"):
        window_.GoTo(Value(c, 0), Value(c, 1));
        break;
      case RowOf("HOME"):
        window_.Home();
        break;
      case RowOf("ERASE_EOL"):
        window_.EraseToEnd();
        break;
      case RowOf("ERASE_WINDOW"):
        window_.Erase();
        break;
      case RowOf("BEGIN_TEXT"):
        region_.Begin(Value(c, 0), Value(c, 1), Value(c, 2), Value(c, 3));
        break;
      case RowOf("REGION_TEXT"):
        screen_.Begin();
        region_.Line(screen_, text_, Value(c, 0) == 1, s);
        screen_.Finish(screen_.color);
        break;
      case RowOf("END_TEXT"):
        region_.End();
        break;
      case RowOf("PIXEL"):
      case RowOf("LINE"):
      case RowOf("RECTANGLE"):
      case RowOf("BAR"):
      case RowOf("CIRCLE"):
      case RowOf("OVAL"):
      case RowOf("FILLED_OVAL"):
      case RowOf("ARC"):
      case RowOf("OVAL_ARC"):
      case RowOf("PIE_SLICE"):
      case RowOf("OVAL_PIE_SLICE"):
      case RowOf("BEZIER"):
      case RowOf("POLYGON"):
      case RowOf("FILL_POLYGON"):
      case RowOf("POLYLINE"):
      case RowOf("FILL"):
      case RowOf("PUT_IMAGE"):
      case RowOf("LOAD_ICON"):
      case RowOf("BUTTON"):
      case RowOf("COPY_REGION"):
      case RowOf("ERASE_VIEW"):
        screen_.Covered();
        break;
      default:
        break;
    }
    static_assert(ParamOf(RowOf("TEXT_WINDOW"), "size") == 5);
  }

  TextScreen screen_;
  std::vector<Substitute> substitutes_;
  GraphicsText text_;
  TextWindow window_;
  TextRegion region_;
  int x_ = 0, y_ = 0;
};

struct Figure {
  int area = 0;     // pixels in the areas text drew in
  int wrong = 0;    // drawn, and not the screen's
  int missing = 0;  // not drawn, where the screen has the text's colour
};

Figure Compare(TextScreen& drawn, const ripdraw::testing::IndexedPicture& screen) {
  std::vector<int> expect(std::size_t{640} * 350, -1);
  for (const TextScreen::Area& a : drawn.areas) {
    for (int y = std::max(a.box.y0, 0); y <= std::min(a.box.y1, 349); ++y)
      for (int x = std::max(a.box.x0, 0); x <= std::min(a.box.x1, 639); ++x)
        expect[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)] = a.color;
  }
  Figure f;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      const int color = expect[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
      if (color < 0) continue;
      ++f.area;
      const std::uint8_t ours = drawn.at(x, y), theirs = screen.at(x, y);
      if (ours != kUndrawn && ours != theirs) ++f.wrong;
      if (ours == kUndrawn && color != kUndrawn && theirs == color) ++f.missing;
    }
  return f;
}

// The most pixels that may differ in each screen's text areas. Text that
// this consumer draws while the terminal's later graphics cover it, fill
// its letters or copy over it counts, as do the graphics of the text's
// colour just beside it (set1/184 dots its i's with PIXEL); the rows say
// which. The screens not listed have no text.
const std::map<std::string, int> kMostDiffering = {
    // Exact.
    {"set1/ACOMA", 0},
    {"set1/ANGEL", 0},
    {"set1/BAKER", 0},
    {"set1/BILL", 0},
    {"set1/BULLETIN", 0},
    {"set1/CAVE2", 0},
    {"set1/CITY", 0},
    {"set1/DOORS", 0},
    {"set1/DRAGON01", 0},
    {"set1/DRAGON02", 0},
    {"set1/FELIX", 0},
    {"set1/FILE5", 0},
    {"set1/FLIGHT", 0},
    {"set1/FRACTMTN", 0},
    {"set1/FS7_SHUT", 0},
    {"set1/GHOST", 0},
    {"set1/GOODBYE", 0},
    {"set1/HOLLY", 0},
    {"set1/LEAVES", 0},
    {"set1/MAIN5", 0},
    {"set1/MAMA", 0},
    {"set1/NEWMOUNT", 0},
    {"set1/NOSHIT", 0},
    {"set1/OPUS", 0},
    {"set1/PAPERCUT", 0},
    {"set1/PISANKI", 0},
    {"set1/POSADA", 0},
    {"set1/PUMPKIN", 0},
    {"set1/QUESTION", 0},
    {"set1/RIPDELIC", 0},
    {"set1/SH", 0},
    {"set1/SPRING", 0},
    {"set1/SURFER1", 0},
    {"set1/SYSOP9", 0},
    {"set1/UKIYOE", 0},
    {"set1/VAL94", 0},
    {"set1/VOTE", 0},
    {"set1/WW02", 0},
    {"set1/ZIGPARTY", 0},
    {"set2/LO-TV1", 0},
    {"set2/OUT-AD", 0},
    {"set2/P1-DL1", 0},
    {"set2/PL-ORC", 0},
    {"set3/MAINMENU", 0},
    {"test/Y_FONT", 0},
    // Graphics of the text's colour beside it.
    {"set1/184", 20},
    {"set1/CARN", 18},
    {"set1/LTHOUSE", 2},
    {"set1/SKATE", 2},
    {"set1/TWEED_AD", 6},
    {"set2/WC-PF", 4},
    // Raw text that the screen does not show: "@PAUSE@" after the last
    // NO_MORE; "that's it!", of which the screen shows a lone "!" and a
    // block in the window's first cells (and text that graphics cover).
    {"set1/HELLO2", 564},
    {"set1/PERSEID", 2165},
    // Text that later graphics cover, fill or copy over.
    {"set1/11FV", 13256},
    {"set1/BEAR", 2255},
    {"set1/BIMBO", 708},
    {"set1/GARFIELD", 164},
    {"set1/GFIELD2", 50},
    {"set1/JULY493", 1271},
    {"set1/MSG5", 2117},
    {"set1/NO-L", 1202},
    {"set1/SOCCER", 1403},
    {"set1/STEREO1", 11003},
    {"set1/STEREO2", 14414},
    {"set1/STPATS95", 5176},
    {"set1/XMAS-94", 10424},
    {"set2/KT-JJB", 454},
    {"set2/LB-MIST", 5621},
    {"set2/PX-INF", 196},
    {"set3/AN-ACID1", 250},
    {"set3/SA-STATC", 1512},
    {"set3/US-SUCCO", 76},
    {"set3/WC-PRE1", 333},
};

TEST(TextScreens, TextIsDrawnAsTheTerminalShowedIt) {
  const fs::path screens = Folder("VSCR_SCREENS", VSCR_SCREENS_DIR);
  const fs::path corpus = Folder("VSCR_CORPUS", VSCR_CORPUS_DIR);
  const fs::path fonts = VSCR_FONTS_DIR;
  if (!fs::is_directory(screens) || !fs::is_directory(corpus) || !fs::exists(fonts / "TRIP.CHR"))
    GTEST_SKIP() << "no screens, scripts or fonts in " << screens << ", " << corpus << ", "
                 << fonts;
  std::vector<fs::path> pictures;
  for (const auto& e : fs::recursive_directory_iterator(screens))
    if (e.path().extension() == ".png") pictures.push_back(e.path());
  std::sort(pictures.begin(), pictures.end());
  int exact = 0, drawn = 0;
  for (const fs::path& picture : pictures) {
    const std::string rel = fs::relative(picture, screens).replace_extension().generic_string();
    fs::path script = corpus / (rel + ".RIP");
    if (!fs::exists(script)) script = corpus / (rel + ".rip");
    if (!fs::exists(script)) continue;
    const auto screen = ripdraw::testing::ReadPngFile(picture.string());
    ASSERT_TRUE(screen.has_value()) << picture;
    const std::string bytes = FileBytes(script);
    FolderFonts folder(fonts);
    TextOnly consumer(folder);
    io::MemoryInput in(bytes);
    io::Input input(in, false);
    reading::ReadScript(consumer, input.source());
    const Figure f = Compare(consumer.screen(), *screen);
    if (f.area == 0) continue;
    ++drawn;
    exact += f.wrong + f.missing == 0 ? 1 : 0;
    const auto most = kMostDiffering.find(rel);
    ASSERT_NE(most, kMostDiffering.end()) << rel << " draws text: give it a row";
    const int allowed = most->second;
    EXPECT_LE(f.wrong + f.missing, allowed)
        << rel << ": " << f.wrong << " wrong and " << f.missing << " missing of " << f.area;
    std::printf("%-16s %6d in text areas, %5d wrong, %5d missing\n", rel.c_str(), f.area, f.wrong,
                f.missing);
  }
  std::printf("%d of %d screens with text drawn exactly in their text areas\n", exact, drawn);
}

}  // namespace
}  // namespace ripdraw
