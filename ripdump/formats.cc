// Every format of ripdump, a row each, as the command line and the tests
// find them.
#include <array>

#include "ripdump/check_listing.h"
#include "ripdump/json_listing.h"
#include "ripdump/listing.h"
#include "ripdump/text_listing.h"

namespace ripdump {
namespace {

template <class L>
std::unique_ptr<Listing> Make(FileLabel file, Sink& out, const Choices& choices) {
  return std::make_unique<L>(file, out, choices);
}

constexpr Format kTable[] = {
    {"text", true, &Make<TextListing>, io::LineEnds::kText, false},
    {"json", true, &Make<JsonListing>, io::LineEnds::kLineFeed, true},
    {"check", false, &Make<CheckListing>, io::LineEnds::kText, false},
    {"strict", false, &Make<StrictListing>, io::LineEnds::kText, false},
};

}  // namespace

const std::span<const Format> kFormats = kTable;

const Format* FindFormat(std::string_view name) {
  for (const Format& format : kFormats) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

}  // namespace ripdump
