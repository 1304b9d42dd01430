// A tool for working on exactness: draws the script of every screen (or
// of the screens named), prints how many pixels differ, the totals the
// goal is set in, and writes for each a picture of the screen, the drawing
// and their difference side by side.
//
//   ripdraw_compare [--out=DIR] [--crop=X,Y,W,H] [--zoom=N] [--dump=X,Y,W,H]
//                   [--list] [--edges] [--owners] [--who=X,Y] [--until=BYTES]
//                   [NAME...]
//   ripdraw_compare --time=SCRIPT
//
// NAME is a screen's name, "set1/11FV", or a part of one. With --crop the
// pictures show only that rectangle, each pixel N x N; --dump prints the
// rectangle's colour indices, the screen's beside the drawing's; --list
// the differing pixels (in that rectangle); --edges those on the screen's
// edges; --until draws only the script's first BYTES bytes; --owners the
// commands that drew the most differing pixels; --who every command that
// changed the pixel at X,Y, with the colour it left. --time draws any
// script and prints how long one drawing took.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "io/memory.h"
#include "io/overlap.h"
#include "reading/reading.h"
#include "tests/screens.h"

namespace {

using namespace ripdraw::testing;

// Measures how far the drawing of a script is from the screen it should match, and shows where and
// why the two differ. main reads the options, then calls Measure for each screen whose name is
// wanted; the result holds the screen's pixels and the drawing's, and feeds the printed reports,
// the totals and the PNG files. To find the command behind a pixel, PrintOwners and PrintWho
// collect the commands' offsets through Offsets, measure the script again cut off at one offset
// after another, and compare each drawing with the one before.
struct Crop {
  // The defaults cover the whole screen at its own size, which main takes to mean that no cropping
  // is wanted. The rectangle of --dump uses this type too, but its zoom is not read.
  int x = 0, y = 0, w = ripdraw::kWidth, h = ripdraw::kHeight, zoom = 1;
};

// Expects a picture of three panes, each kWidth wide with kGap columns between them, and cuts the
// same rectangle out of each. A crop 100 wide at zoom 2 gives panes of 200 columns starting at 0,
// 204 and 408, in a picture 608 wide.
IndexedPicture Cropped(const IndexedPicture& whole, const Crop& c) {
  IndexedPicture out;
  out.palette = whole.palette;
  constexpr int kGap = 4;
  const int pane = c.w * c.zoom;
  out.width = pane * 3 + kGap * 2;
  out.height = c.h * c.zoom;
  // This index stays visible in the gaps and wherever the rectangle reaches past the screen.
  out.indices.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                     49);
  for (int p = 0; p < 3; ++p) {
    const int from = p * (ripdraw::kWidth + kGap), to = p * (pane + kGap);
    for (int y = 0; y < out.height; ++y) {
      const int sy = c.y + y / c.zoom;
      for (int x = 0; x < pane; ++x) {
        // Integer division repeats each source pixel zoom times: with c.x 10 and zoom 3, columns 0
        // to 2 read source column 10 and columns 3 to 5 read column 11.
        const int sx = c.x + x / c.zoom;
        // The limit is one pane, not the whole picture; otherwise a rectangle reaching past the
        // right edge would pick up the gap and the next pane.
        if (sx < 0 || sy < 0 || sx >= ripdraw::kWidth || sy >= ripdraw::kHeight) continue;
        out.indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                    static_cast<std::size_t>(to + x)] =
            whole.indices[static_cast<std::size_t>(sy) * static_cast<std::size_t>(whole.width) +
                          static_cast<std::size_t>(from + sx)];
      }
    }
  }
  return out;
}

// Where each command of a script starts.
struct Offsets {
  // In the order the commands are read. Both users append the script's length, so command k always
  // runs from at[k] to at[k + 1], the last one included.
  std::vector<std::uint64_t> at;
  void OnText(std::string_view, std::uint64_t) {}
  struct Run {
    // Refers to the Offsets that made it, so rows and single commands end up in one list; a Run
    // must not outlive that object.
    Offsets& o;
    template <std::size_t kRow>
    void OnRow(const reading::Command& c) {
      o.at.push_back(c.offset);
    }
  };
  Run OnLine(std::uint64_t) { return {*this}; }
  void OnCommand(const reading::Command& c) {
    at.push_back(c.offset);
    if (c.text != nullptr)
      for (std::string_view piece; c.text->Next(piece);) {
      }
  }
  void OnEnd(const reading::Summary&) {}
};

// For each differing pixel, the command that last changed it in the
// drawing: the script drawn to the start of every command in turn.
void PrintOwners(const ScreenCase& screen, const Measured& whole) {
  const std::string script = Slurp(screen.script);
  Offsets offsets;
  {
    io::MemoryInput in(script);
    io::ReadAhead reader(in, false);
    io::Source src(reader);
    reading::ReadScript(offsets, src);
  }
  offsets.at.push_back(script.size());
  // -1 marks a pixel that no command has changed.
  std::vector<int> owner(whole.drawn.pixels.size(), -1);
  ripdraw::Picture before;
  for (std::size_t k = 1; k < offsets.at.size(); ++k) {
    // Cutting the script at offset k draws commands 0 to k - 1, so whatever changed since the
    // previous cut is the work of command k - 1. A later change overwrites an earlier owner. The
    // script is drawn once per command, which makes this slow for long scripts.
    const Measured m = Measure(screen, static_cast<std::size_t>(offsets.at[k]));
    for (std::size_t i = 0; i < owner.size(); ++i)
      if (m.drawn.pixels[i] != before.pixels[i]) owner[i] = static_cast<int>(k - 1);
    before = m.drawn;
  }
  std::vector<int> count(offsets.at.size(), 0);
  std::vector<std::size_t> sample(offsets.at.size(), 0);
  int unowned = 0;
  const auto differs = [&](std::size_t i) {
    // Colours are compared through each picture's palette, not by index, so two indices that show
    // the same colour do not count as a difference.
    const ripdraw::Rgb c = ripdraw::RgbOf(whole.drawn.palette[whole.drawn.pixels[i] & 15]);
    return !(Rgb8{c.r, c.g, c.b} == whole.reference.palette[whole.reference.indices[i] & 15]);
  };
  for (std::size_t i = 0; i < owner.size(); ++i) {
    if (!differs(i)) continue;
    // The count is still 0 when a command's first pixel arrives, so sample keeps the first one in
    // row order.
    if (owner[i] < 0)
      ++unowned;
    else if (count[static_cast<std::size_t>(owner[i])]++ == 0)
      sample[static_cast<std::size_t>(owner[i])] = i;
  }
  std::printf("  never drawn: %d\n", unowned);
  for (int shown = 0; shown < 25; ++shown) {
    // Takes the largest count, and the loop then sets it to 0 so that the next round finds the
    // next largest. On a tie the earlier command comes first. The entry for the script's end never
    // owns a pixel, so at[k + 1] exists for any k chosen here.
    const auto best = std::max_element(count.begin(), count.end());
    if (*best == 0) break;
    const std::size_t k = static_cast<std::size_t>(best - count.begin());
    const std::size_t from = static_cast<std::size_t>(offsets.at[k]);
    const std::string text =
        script.substr(from, std::min<std::size_t>(40, offsets.at[k + 1] - from));
    std::printf("  %6d at %zu (first %zu,%zu): %s\n", *best, from, sample[k] % ripdraw::kWidth,
                sample[k] / ripdraw::kWidth, text.c_str());
    *best = 0;
  }
}

// Every command that changed the drawing's pixel at (x, y), in turn.
void PrintWho(const ScreenCase& screen, int x, int y) {
  if (x < 0 || y < 0 || x >= ripdraw::kWidth || y >= ripdraw::kHeight) return;
  const std::string script = Slurp(screen.script);
  Offsets offsets;
  {
    io::MemoryInput in(script);
    io::ReadAhead reader(in, false);
    io::Source src(reader);
    reading::ReadScript(offsets, src);
  }
  offsets.at.push_back(script.size());
  const std::size_t at =
      static_cast<std::size_t>(y) * ripdraw::kWidth + static_cast<std::size_t>(x);
  // Counting starts from index 0, so a first command that leaves the pixel at 0 is not listed, nor
  // is any command that repaints it in the index it already has.
  int before = 0;
  for (std::size_t k = 1; k < offsets.at.size(); ++k) {
    const Measured m = Measure(screen, static_cast<std::size_t>(offsets.at[k]));
    const int now = m.drawn.pixels[at];
    if (now == before) continue;
    const std::size_t from = static_cast<std::size_t>(offsets.at[k - 1]);
    const std::string text = script.substr(from, std::min<std::size_t>(40, offsets.at[k] - from));
    std::printf("  %d,%d: %d at %zu: %s\n", x, y, now, from, text.c_str());
    before = now;
  }
}

}  // namespace

// Returns 2 for a malformed rectangle or point, or when there are no screens, and 0 otherwise,
// however many pixels differ.
int main(int argc, char** argv) {
  std::string out;
  Crop crop;
  // An empty rectangle means none was given: the dump loop does not run, and --list is not
  // narrowed.
  Crop dump{0, 0, 0, 0, 1};
  std::vector<std::string> names;
  bool edges = false, list = false, owners = false;
  int who_x = -1, who_y = -1;
  std::size_t until = std::string::npos;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--out=", 0) == 0) {
      out = arg.substr(6);
    } else if (arg.rfind("--crop=", 0) == 0) {
      // X and Y may lie off the screen, as Cropped skips such pixels, but the width and height
      // give the size of the new picture and must be positive.
      if (std::sscanf(arg.c_str() + 7, "%d,%d,%d,%d", &crop.x, &crop.y, &crop.w, &crop.h) != 4 ||
          crop.w <= 0 || crop.h <= 0) {
        std::fprintf(stderr, "ripdraw_compare: --crop=X,Y,W,H\n");
        return 2;
      }
    } else if (arg.rfind("--dump=", 0) == 0) {
      if (std::sscanf(arg.c_str() + 7, "%d,%d,%d,%d", &dump.x, &dump.y, &dump.w, &dump.h) != 4) {
        std::fprintf(stderr, "ripdraw_compare: --dump=X,Y,W,H\n");
        return 2;
      }
    } else if (arg.rfind("--until=", 0) == 0) {
      until = std::strtoull(arg.c_str() + 8, nullptr, 10);
    } else if (arg.rfind("--who=", 0) == 0) {
      if (std::sscanf(arg.c_str() + 6, "%d,%d", &who_x, &who_y) != 2) {
        std::fprintf(stderr, "ripdraw_compare: --who=X,Y\n");
        return 2;
      }
    } else if (arg.rfind("--time=", 0) == 0) {
      // Any script drawn a number of times, and the time of one drawing.
      const std::string script = Slurp(arg.substr(7));
      ripdraw::NoResources none;
      // The clock starts after the file has been read, so the time covers reading commands from
      // memory and drawing them, not the disk.
      const auto start = std::chrono::steady_clock::now();
      constexpr int kRounds = 5;
      for (int round = 0; round < kRounds; ++round) {
        // Each round gets a new picture, so none starts on top of the last one's drawing.
        ripdraw::Picture picture;
        io::MemoryInput in(script);
        io::ReadAhead reader(in, false);
        io::Source src(reader);
        ripdraw::Draw(src, none, picture);
      }
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("%s: %zu bytes drawn in %.3f ms\n", arg.c_str() + 7, script.size(),
                  1000 * seconds / kRounds);
      // Ends the program at once, so names and options given beside --time have no effect.
      return 0;
    } else if (arg == "--owners") {
      owners = true;
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--edges") {
      edges = true;
    } else if (arg.rfind("--zoom=", 0) == 0) {
      // atoi gives 0 for text that is no number; the lower limit of 1 matters because Cropped
      // divides by the zoom.
      crop.zoom = std::max(1, std::atoi(arg.c_str() + 7));
    } else {
      names.push_back(arg);
    }
  }
  const std::vector<ScreenCase> screens = Screens();
  if (screens.empty()) {
    std::fprintf(stderr, "ripdraw_compare: no screens in %s with scripts in %s\n",
                 ScreensDir().string().c_str(), ScriptsDir().string().c_str());
    return 2;
  }
  int count = 0, identical = 0, within_tenth = 0, within_one = 0;
  double sum = 0;
  for (const ScreenCase& screen : screens) {
    if (!names.empty()) {
      bool wanted = false;
      // One matching part is enough, so "set1" picks every screen with that text in its name.
      for (const std::string& n : names)
        wanted = wanted || screen.name.find(n) != std::string::npos;
      if (!wanted) continue;
    }
    const Measured m = Measure(screen, until);
    // A screen that could not be measured is reported and skipped before the counters, so it does
    // not affect the mean.
    if (!m.ok) {
      std::printf("%-16s %s\n", screen.name.c_str(), m.error.c_str());
      continue;
    }
    const double share =
        100.0 * static_cast<double>(m.differing) / (ripdraw::kWidth * ripdraw::kHeight);
    std::printf("%-16s %7ld  %7.3f %%  %8.3f ms\n", screen.name.c_str(), m.differing, share,
                m.draw_seconds * 1000);
    // With --list the rectangle only narrows the list, and is not printed itself.
    for (int y = dump.y; !list && y < dump.y + dump.h; ++y) {
      std::printf("%4d ", y);
      // Each line holds the screen's row first and the drawing's second; a position off the screen
      // prints a blank so the columns stay aligned.
      for (int pass = 0; pass < 2; ++pass) {
        for (int x = dump.x; x < dump.x + dump.w; ++x) {
          if (x < 0 || y < 0 || x >= ripdraw::kWidth || y >= ripdraw::kHeight) {
            std::printf(" ");
            continue;
          }
          const std::size_t at =
              static_cast<std::size_t>(y) * ripdraw::kWidth + static_cast<std::size_t>(x);
          const int v = pass == 0 ? m.reference.indices[at] : m.drawn.pixels[at];
          std::printf("%c", "0123456789abcdef"[v & 15]);
        }
        std::printf(pass == 0 ? "  " : "\n");
      }
    }
    if (owners) PrintOwners(screen, m);
    if (who_x >= 0) PrintWho(screen, who_x, who_y);
    if (list) {
      int shown = 0;
      // The limit of 400 applies to lines printed, so pixels outside the rectangle do not use it
      // up.
      for (std::size_t at = 0; at < m.drawn.pixels.size() && shown < 400; ++at) {
        if (m.reference.indices[at] == m.drawn.pixels[at]) continue;
        const int px = static_cast<int>(at % ripdraw::kWidth),
                  py = static_cast<int>(at / ripdraw::kWidth);
        // The far edges are excluded: 10,20,5,3 keeps x from 10 to 14 and y from 20 to 22.
        if (dump.w > 0 &&
            (px < dump.x || py < dump.y || px >= dump.x + dump.w || py >= dump.y + dump.h))
          continue;
        std::printf("  %zu,%zu screen %d drawn %d\n", at % ripdraw::kWidth, at / ripdraw::kWidth,
                    m.reference.indices[at], m.drawn.pixels[at]);
        ++shown;
      }
    }
    if (edges) {
      // The pixels on the screen's edges that differ.
      for (int y = 0; y < ripdraw::kHeight; ++y)
        for (int x = 0; x < ripdraw::kWidth; ++x) {
          if (x != 0 && y != 0 && x != ripdraw::kWidth - 1 && y != ripdraw::kHeight - 1) continue;
          const std::size_t at =
              static_cast<std::size_t>(y) * ripdraw::kWidth + static_cast<std::size_t>(x);
          if (m.reference.indices[at] != m.drawn.pixels[at])
            std::printf("  edge %d,%d screen %d drawn %d\n", x, y, m.reference.indices[at],
                        m.drawn.pixels[at]);
        }
    }
    ++count;
    sum += share;
    // The three groups overlap: an identical screen counts in all of them, and a share of 0.05 in
    // the last two.
    identical += m.differing == 0;
    within_tenth += share <= 0.1;
    within_one += share <= 1.0;
    if (!out.empty()) {
      std::string file = out;
      file += '/';
      // A slash would name a subfolder, so "set1/11FV" is written as set1_11FV.png.
      for (const char ch : screen.name) file += ch == '/' ? '_' : ch;
      std::ofstream(file + ".drawn.png", std::ios::binary) << WritePng(AsIndexed(m.drawn));
      IndexedPicture picture = SideBySide(m);
      if (crop.w != ripdraw::kWidth || crop.h != ripdraw::kHeight || crop.zoom != 1)
        picture = Cropped(picture, crop);
      std::ofstream(file + ".png", std::ios::binary) << WritePng(picture);
    }
  }
  // Names that match no screen leave count at 0, and the mean would divide by it.
  if (count > 0)
    std::printf("%d screens: %d identical, %d within 0.1 %%, %d within 1 %%, mean %.3f %%\n", count,
                identical, within_tenth, within_one, sum / count);
  return 0;
}
