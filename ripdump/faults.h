// What the formats for people say of a fault besides its reason: the byte
// that stands where a digit must, named so that an invisible one shows
// ("DEL (0x7F)"), and how many digits or points a command gave before it
// ended too soon. JSON keeps the reason alone, as it is fixed.
#pragma once

#include <cstddef>
#include <string>

#include "ripdump/listing.h"

namespace ripdump {

// Appends to `out` a byte of a script as a person reads it: 'x' for one
// that shows, "space (0x20)", its ASCII name and code for a control
// character ("CR (0x0D)", "DEL (0x7F)"), its character and code above 127
// ("'░' (0xB0)"); reading::kEndOfScript is "the end of the script".
void AppendByteName(std::string& out, int byte);

// Appends to `out` what follows the reason of a malformed command: ": 2
// needed, 1 given before '|'", ": 7 points announced, 4 given before CR
// (0x0D)", ": DEL (0x7F) is not a base-36 digit (0-9, A-Z)"; nothing for a
// fault of the introducer.
void AppendFaultDetail(std::string& out, const Command& command);

// The most AppendFaultDetail() appends.
inline constexpr std::size_t kMostFaultDetail = 96;

}  // namespace ripdump
