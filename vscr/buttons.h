// Button style, buttons and mouse fields: the interactive parts of a
// screen. Each writes what follows its record's heading.
#pragma once

#include <cstddef>
#include <string_view>

#include "vscr/field_reader.h"
#include "vscr/listing_text.h"
#include "vscr/record.h"
#include "vscr/vocabulary.h"

namespace vscr {

inline void WriteColor(Reader& src, Writer& dst, std::string_view label) {
  dst.Write(label);
  WriteName(dst, colors, MegaNum(src, 2));
  dst.Put(' ');
}

inline constexpr std::string_view kIndent = "\n              ";  // under the first field

struct ButtonStyleFields {
  static constexpr std::size_t kMaxSize =
      TextSize(" wid:", " hgt:", " orient:", " flags:", " bevel size:", kIndent,
               "tfore:", "tback:", "bright:", "dark:", "surface:", kIndent,
               "grp_no:", " flags2:", " ", "uline_color:", "corner_color:") +
      5 * kMaxPairText + 4 + 8 * (kMaxNameText + 1);
  static void Write(Reader& src, Writer& dst) {
    dst.Write(" wid:");
    WriteNumber(dst, MegaNum(src, 2));
    dst.Write(" hgt:");
    WriteNumber(dst, MegaNum(src, 2));
    dst.Write(" orient:");
    WriteName(dst, orients, MegaNum(src, 2));
    // The four flag digits are shown as they stand, not decoded.
    dst.Write(" flags:");
    for (int i = 0; i < 4; ++i) dst.Put(static_cast<char>(RawChar(src)));
    dst.Write(" bevel size:");
    WriteNumber(dst, MegaNum(src, 2));
    dst.Write(kIndent);
    WriteColor(src, dst, "tfore:");
    WriteColor(src, dst, "tback:");
    WriteColor(src, dst, "bright:");
    WriteColor(src, dst, "dark:");
    WriteColor(src, dst, "surface:");
    dst.Write(kIndent);
    dst.Write("grp_no:");
    WriteNumber(dst, MegaNum(src, 2));
    dst.Write(" flags2:");
    WriteNumber(dst, MegaNum(src, 2));
    dst.Put(' ');
    WriteColor(src, dst, "uline_color:");
    WriteColor(src, dst, "corner_color:");
    Skip(src, 6);  // reserved
  }
};

struct ButtonFields {
  static constexpr std::size_t kMaxSize =
      1 + kMaxCornersText + TextSize("hkey:NONE ", "flag:", " ") + kMaxDigitText;
  static void Write(Reader& src, Writer& dst) {
    dst.Put(' ');
    WriteCorners(src, dst);
    const int key = MegaNum(src, 2);
    if (key >= 32 && key <= 126) {
      dst.Write("hkey:\"");
      dst.Put(static_cast<char>(key));
      dst.Write("\" ");
    } else {
      dst.Write("hkey:NONE ");
    }
    dst.Write("flag:");
    WriteNumber(dst, MegaNum(src, 1));
    dst.Put(' ');
    Skip(src, 1);  // reserved
    CopyText(src, dst, kLineOrBar, PushBack::kYes);
  }
};

// The host command ends at "^" or a line break, so a "|" inside it is
// copied. One more character is consumed after the terminator: the letter
// of a caret code such as ^M, or the line feed after a carriage return.
struct MouseFields {
  static constexpr std::size_t kMaxSize =
      1 + kMaxCornersText + TextSize("clk:YES ", "clr:YES ", "hcmd:\"", "\"");
  static void Write(Reader& src, Writer& dst) {
    Skip(src, 2);  // the region number
    dst.Put(' ');
    WriteCorners(src, dst);
    dst.Write(RawChar(src) == '0' ? "clk:NO " : "clk:YES ");
    dst.Write(RawChar(src) == '0' ? "clr:NO " : "clr:YES ");
    Skip(src, 5);  // reserved
    dst.Write("hcmd:\"");
    CopyText(src, dst, kLineOrCaret, PushBack::kNo);
    dst.Put('"');
    Skip(src, 1);
  }
};

}  // namespace vscr
