// Faults the simulated bus can be told to produce, one description each, so a test or the
// radiosim command line can arm them the same way. Line faults act on characters (the LCB's echo,
// the reply on its way to the PC); radio faults change what the radio answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clock.h"

namespace zn::sim {

enum class FaultKind : std::uint8_t {
  // The line and the LCB.
  kLostEcho,           // the echo of character `index` from now (0: the next one) never comes
  kChangedEcho,        // that echo comes back changed by `mask`, as when another station talks
  kEchoFramingError,   // that echo comes back with a framing error
  kNoiseBeforeReply,   // `count` noise characters reach the PC ahead of the next reply
  kReplyParityError,   // character `index` of the next reply (0: its start) changed, parity error
  kReplyFramingError,  // that character arrives with a framing error
  kReplyStall,         // that character comes `duration` late (3 ticks when zero)
  kReplyCorruptPair,   // characters `index` and `index2` change by `mask` and `mask2` with no
                       // line error: only the checksum can tell
  kBusyLine,           // noise on the line for `duration` from now (forever when zero)
  // The radio; each lets `index` requests pass first.
  kBadChecksum,          // the next `count` replies carry a wrong checksum
  kNegativeAcknowledge,  // the next `count` requests are refused with 25h
  kUndefinedReply,       // the next `count` requests are answered with code 26h
  kNoReply,              // the next `count` requests get no reply at all
  kSilentAfter,          // the radio answers `count` more requests, then nothing
  kOversizeReply,        // the next `count` requests, when reads, get 8 data bytes more
};

struct Fault {
  FaultKind kind = FaultKind::kLostEcho;
  int index = 0;
  int index2 = 0;
  int count = 1;
  std::uint8_t mask = 0x01;
  std::uint8_t mask2 = 0x01;
  platform::Duration duration{};
};

// The name used on the radiosim command line ("lost-echo", "nak", ...), and back.
std::string_view FaultName(FaultKind kind);
std::optional<FaultKind> FaultKindNamed(std::string_view name);

}  // namespace zn::sim
