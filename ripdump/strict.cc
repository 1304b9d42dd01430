// The strict check's places and words: where each warning points, and what
// it says.
#include "ripdump/strict.h"

namespace ripdump::strict {
namespace {

std::string Number(std::uint64_t v) { return std::to_string(v); }

}  // namespace

Position PlaceOf(const Command& c, std::size_t past) {
  // kAtBar is the largest size_t, so it is tested before it could be added: offset + kAtBar would
  // wrap to the byte before the bar.
  if (past == kAtBar || c.joined) return {c.offset, c.line, c.Column()};
  return {c.offset + past, c.line, c.Column() + past};
}

std::string CutShort(const CommandRow& row, const Command& c) {
  const Param& last = row.params().back();
  return "last number cut short: " + std::string(last.name) + " has " + Number(c.cut) + " of " +
         Number(last.width) + " digits, read as " + Number(c.values[row.count - 1]);
}

std::string PastLimit(std::string_view what, std::uint64_t v, Limit limit) {
  // The enum's value is the index, so kLimitWords must keep the order of Limit.
  const LimitWords& words = kLimitWords[static_cast<std::size_t>(limit)];
  return std::string(what) + " is " + Number(v) + ", past " + Number(words.most) + ", " +
         std::string(words.last);
}

std::string PointPastLimit(std::size_t point, bool y, std::uint64_t v) {
  // Points are counted from 0 by the caller and from 1 in the words: point 0 with x 700 reads "x
  // of point 1 is 700, past 639".
  return std::string(y ? "y" : "x") + " of point " + Number(point + 1) + " is " + Number(v) +
         ", past " + Number(kLimitWords[static_cast<std::size_t>(y ? Limit::kY : Limit::kX)].most) +
         ", " + std::string(kLimitWords[static_cast<std::size_t>(y ? Limit::kY : Limit::kX)].last);
}

std::string RegionFault(const CommandRow& row, const Command& c, const RowRules& rules) {
  const auto name = [&](std::size_t corner) {
    return std::string(row.param_array[rules.corners[corner]].name);
  };
  const std::uint64_t x0 = c.values[rules.corners[0]], y0 = c.values[rules.corners[1]];
  const std::uint64_t x1 = c.values[rules.corners[2]], y1 = c.values[rules.corners[3]];
  std::string words =
      "region [" + Number(x0) + "," + Number(y0) + "] to [" + Number(x1) + "," + Number(y1) + "] ";
  // Inversion is told first and alone: [10,5] to [4,5] is called inverted, with no word of its
  // zero height.
  if (x1 < x0 || y1 < y0) {
    words += "is inverted: ";
    if (x1 < x0) words += name(2) + " is left of " + name(0);
    if (x1 < x0 && y1 < y0) words += " and ";
    if (y1 < y0) words += name(3) + " is above " + name(1);
  } else if (x1 == x0 && y1 == y0) {
    words += "has no width and no height";
  } else {
    // Relies on RegionOff() having held: with nothing inverted and not both pairs equal, exactly
    // one pair is.
    words += x1 == x0 ? "has no width" : "has no height";
  }
  return words;
}

// Check() clears the line after this warning, so just the first other command after a NO_MORE gets
// it.
std::string AfterNoMore(std::uint64_t line) {
  return "after NO_MORE (line " + Number(line) + "), which ends the scene";
}

}  // namespace ripdump::strict
