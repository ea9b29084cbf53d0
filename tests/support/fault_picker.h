// What the fault campaigns share: the fault kinds they draw from, a fault drawn at random within a
// campaign's ranges, and a radio whose memory differs from address to address, so a byte read
// from the wrong place cannot pass for the right one.
#pragma once

#include <chrono>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "sim/faults.h"
#include "sim/radio_memory.h"

namespace zn::testing {

// Every line and radio fault but the corrupted pair, which only the checksum can catch and
// which the link campaign measures on its own.
inline constexpr sim::FaultKind kCampaignFaults[] = {
    sim::FaultKind::kLostEcho,         sim::FaultKind::kChangedEcho,
    sim::FaultKind::kEchoFramingError, sim::FaultKind::kNoiseBeforeReply,
    sim::FaultKind::kReplyParityError, sim::FaultKind::kReplyFramingError,
    sim::FaultKind::kReplyStall,       sim::FaultKind::kBusyLine,
    sim::FaultKind::kBadChecksum,      sim::FaultKind::kNegativeAcknowledge,
    sim::FaultKind::kUndefinedReply,   sim::FaultKind::kNoReply,
    sim::FaultKind::kSilentAfter,      sim::FaultKind::kOversizeReply,
};

// Where a drawn fault falls, in the campaign's own exchanges.
struct FaultRanges {
  int characters = 31;   // a line fault hits one of the first this many characters
  int silent_after = 3;  // kSilentAfter: the radio still answers fewer requests than this
  int requests = 3;      // a radio fault lets fewer requests than this pass first
};

// A number below n.
inline int Pick(std::mt19937& rng, int n) {
  return static_cast<int>(rng() % static_cast<unsigned>(n));
}

// A fault of a random kind, drawn from `rng` within `ranges`.
inline sim::Fault RandomFault(std::mt19937& rng, const FaultRanges& ranges) {
  sim::Fault f;
  f.kind = kCampaignFaults[Pick(rng, static_cast<int>(std::size(kCampaignFaults)))];
  f.index = Pick(rng, ranges.characters);
  f.count = 1 + Pick(rng, 4);
  f.mask = static_cast<std::uint8_t>(1u << Pick(rng, 7));
  if (f.kind == sim::FaultKind::kSilentAfter) f.count = Pick(rng, ranges.silent_after);
  if (f.kind == sim::FaultKind::kBusyLine) {
    f.duration = std::chrono::milliseconds(1 + Pick(rng, 6000));
  }
  if (f.kind == sim::FaultKind::kNoiseBeforeReply) f.count = 1 + Pick(rng, 20);
  // A radio fault may let one of the requests of a recovery pass first.
  if (f.kind >= sim::FaultKind::kBadChecksum && f.kind != sim::FaultKind::kSilentAfter) {
    f.index = Pick(rng, ranges.requests);
  }
  return f;
}

// A radio whose two areas hold bytes that differ from address to address, drawn from `seed`.
inline sim::RadioMemory PatternedRadio(unsigned seed) {
  std::vector<std::uint8_t> image(2560);
  std::mt19937 rng(seed);
  for (auto& b : image) b = static_cast<std::uint8_t>(rng());
  return *sim::RadioMemory::FromImage(image);
}

}  // namespace zn::testing
