// What a program that reads scripts gives the reading: the events it is
// told of, in the order of the script. A listing, a drawing or a count of
// commands is one such consumer; the reading makes nothing for it, and
// the consumer owns whatever it writes to.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "reading/command.h"
#include "reading/streams.h"

namespace reading {

// A consumer is told of
//  - OnText(bytes, offset): raw text between command lines, as the script
//    holds it, in pieces, with the offset of each piece's first byte. The
//    line end that ends a command line belongs to the command line;
//  - OnLine(line): commands read straight from the block follow, one
//    after another on line `line`; what it returns is told of each with
//    OnRow<kRow>(command), a well-formed command of row kRow (numbers
//    only, or a point list), and is dropped after the last;
//  - OnCommand(command): any other command, of any row or of none,
//    well-formed or not; a text among its parameters is read through
//    `command.text`, and what the consumer leaves of it is passed over;
//  - OnEnd(summary): the script has ended, or could not be read on.
template <class C>
concept Consumer = requires(C& consumer, const Command& command, std::string_view bytes,
                            std::uint64_t number, const Summary& summary) {
  consumer.OnText(bytes, number);
  consumer.OnLine(number).template OnRow<0>(command);
  consumer.OnCommand(command);
  consumer.OnEnd(summary);
};

// A consumer that needs the column of every command, not only of those
// read the general way, says so with `static constexpr bool kColumns =
// true`: the commands read straight from the block then carry the offset of
// their line's start (Command::Column()), at the cost of a few instructions
// a run of them.
template <class C>
inline constexpr bool kColumns = requires {
  requires C::kColumns;
};

// A consumer that a crew of threads may read for, in pieces at once: each
// piece is read by a copy, Fork(out), that writes to `out`, and what the
// copies write, piece after piece, is what the consumer would have
// written to output(). A consumer that keeps state from one command to
// the next (a drawing) is read alone.
template <class C>
concept CrewConsumer = Consumer<C> && requires(const C& consumer, Sink& out) {
  { consumer.Fork(out) } -> std::same_as<C>;
  { consumer.output() } -> std::same_as<Sink&>;
};

}  // namespace reading
