/*
 * Maps fault kinds to their command-line names and back through one table, so the two directions
 * cannot disagree.
 */
#include "sim/faults.h"

#include <array>
#include <utility>

namespace zn::sim {
namespace {

// A new kind needs a row here and a larger array size; without a row its name comes out as "?" and
// no name finds it.
constexpr std::array<std::pair<FaultKind, std::string_view>, 15> kFaultNames = {{
    {FaultKind::kLostEcho, "lost-echo"},
    {FaultKind::kChangedEcho, "changed-echo"},
    {FaultKind::kEchoFramingError, "echo-framing"},
    {FaultKind::kNoiseBeforeReply, "noise"},
    {FaultKind::kReplyParityError, "parity"},
    {FaultKind::kReplyFramingError, "framing"},
    {FaultKind::kReplyStall, "stall"},
    {FaultKind::kReplyCorruptPair, "corrupt-pair"},
    {FaultKind::kBusyLine, "busy-line"},
    {FaultKind::kBadChecksum, "bad-checksum"},
    {FaultKind::kNegativeAcknowledge, "nak"},
    {FaultKind::kUndefinedReply, "undefined-reply"},
    {FaultKind::kNoReply, "no-reply"},
    {FaultKind::kSilentAfter, "silent-after"},
    {FaultKind::kOversizeReply, "oversize-reply"},
}};

}  // namespace

std::string_view FaultName(FaultKind kind) {
  for (const auto& [k, name] : kFaultNames) {
    if (k == kind) return name;
  }
  return "?";
}

// The match is exact, case included: "nak" is found, "NAK" gives nothing.
std::optional<FaultKind> FaultKindNamed(std::string_view name) {
  for (const auto& [k, n] : kFaultNames) {
    if (n == name) return k;
  }
  return std::nullopt;
}

}  // namespace zn::sim
