// The words of a fault for people: the byte at fault named, the digits and
// points a command gave before it ended too soon.
#include "ripdump/faults.h"

#include <cassert>

#include "ripdump/output.h"

namespace ripdump {
namespace {

// Indexed by the byte itself, so the order must follow the codes 0x00 to 0x1F: byte 0x0D picks
// "CR".
constexpr std::string_view kControlNames[] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
};

// " (0xHH)", the byte's code.
void AppendCode(std::string& out, unsigned char b) {
  // The high four bits pick the first digit and the low four the second: 0x7F gives 7 and 15, so
  // "7F".
  constexpr char kHex[] = "0123456789ABCDEF";
  out += " (0x";
  out += kHex[b >> 4];
  out += kHex[b & 15];
  out += ')';
}

// Twenty characters hold the largest 64-bit value, 18446744073709551615, so the conversion cannot
// run out of room.
void Append(std::string& s, std::uint64_t v) {
  char text[20];
  s.append(text, std::to_chars(text, text + sizeof text, v).ptr);
}

}  // namespace

void AppendByteName(std::string& out, int byte) {
  // Tested before the cast, which would narrow this marker to some ordinary byte.
  if (byte == reading::kEndOfScript) {
    out += "the end of the script";
    return;
  }
  const auto b = static_cast<unsigned char>(byte);
  if (b < 0x20 || b == ' ' || b == 0x7F) {
    out += b < 0x20 ? kControlNames[b] : b == ' ' ? "space" : "DEL";
  } else {
    const Short shown = Utf8(Cp437(b));
    out += '\'';
    out.append(shown.text, shown.size);
    out += '\'';
    // Visible ASCII needs no code after it; a character above 127 goes on to get one.
    if (b < 0x80) return;
  }
  AppendCode(out, b);
}

void AppendFaultDetail(std::string& out, const Command& c) {
  if (!reading::AtParam(c.fault) || c.row == nullptr) return;
  [[maybe_unused]] const std::size_t before = out.size();
  const bool points = c.row->param_array[c.fault_param].kind == Kind::kPoints;
  // The count is the parameter just before the point list, so a row must never begin with a point
  // list.
  const std::uint64_t announced = points ? c.values[c.fault_param - 1] : 0;
  out += ": ";
  if (c.fault == Fault::kTooFewDigits) {
    if (points) {
      Append(out, announced);
      out += announced == 1 ? " point announced, " : " points announced, ";
      Append(out, c.points.size());
    } else {
      Append(out, c.row->param_array[c.fault_param].width);
      out += " needed, ";
      Append(out, c.fault_digits);
    }
    out += " given before ";
    AppendByteName(out, c.fault_byte);
  } else {
    AppendByteName(out, c.fault_byte);
    out += " is not a base-36 digit (0-9, A-Z)";
    if (points) {
      out += ", in point ";
      // The list holds the points already read, so the fault lies in the next: after 3 of 7, "in
      // point 4 of 7".
      Append(out, c.points.size() + 1);
      out += " of ";
      Append(out, announced);
    }
  }
  assert(out.size() - before <= kMostFaultDetail);
}

}  // namespace ripdump
