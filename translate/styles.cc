// The drawing state: colour, flood fill, fill pattern and font, by name.
#include "decode/field_reader.h"
#include "translate/points.h"
#include "translate/rows.h"
#include "translate/vocabulary.h"

namespace vscr {
namespace {

void TranslateColor(Reader& src, Writer& dst) {
  dst.Write("\nCOLOR:");
  WriteName(dst, colors, MegaNum(src, 2));
}

void TranslateFill(Reader& src, Writer& dst) {
  dst.Write("\nFILL: ");
  WritePoint(src, dst);
  dst.Write(" B:");
  WriteName(dst, colors, MegaNum(src, 2));
}

void TranslateFillStyle(Reader& src, Writer& dst) {
  dst.Write("\nFILL_STYLE:");
  WriteName(dst, patterns, MegaNum(src, 2));
  dst.Write(", border_color:");
  WriteName(dst, colors, MegaNum(src, 2));
}

// The command carries a fourth field, two reserved characters, which is left
// for the scanner to pass over.
void TranslateFontStyle(Reader& src, Writer& dst) {
  dst.Write("\nFONT_STYLE:");
  WriteName(dst, fonts, MegaNum(src, 2));
  dst.Write(MegaNum(src, 2) == 0 ? " dir:HORIZONTAL S:x" : " dir:VERTICAL S:x");
  dst.Number(MegaNum(src, 2));
}

constexpr CommandRow kRows[] = {
    kCommand<0, 'c', TranslateColor>,
    kCommand<0, 'F', TranslateFill>,
    kCommand<0, 'S', TranslateFillStyle>,
    kCommand<0, 'Y', TranslateFontStyle>,
};

}  // namespace

std::span<const CommandRow> StyleRows() { return kRows; }

}  // namespace vscr
