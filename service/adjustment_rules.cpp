#include "service/adjustment_rules.h"

#include <array>

namespace zn::service {
namespace {

// Takes a block only to fit the table's function pointer; the warp limit does not depend on
// calibration.
int WarpMaximum(const AlignmentBlock&) {
  return kWarpMaximum;
}

constexpr std::uint8_t kAdjustingFlag = 0xFF;
constexpr std::uint16_t kFlagsAddress = AlignmentAddress(kPowerAdjustFlagsOffset);
constexpr std::uint16_t kWarpAddress = AlignmentAddress(kWarpOffset);

RadioWrites None() {
  return {};
}
RadioWrites NoneFor(const AlignmentBlock&, int) {
  return {};
}
std::vector<RestoreByte> NothingToRestore(const AlignmentBlock&) {
  return {};
}

// The power is being adjusted: bytes 5 and 6 read FFh in the radio until the way out.
RadioWrites PowerEntry(const AlignmentBlock&, int) {
  return {Memory(kFlagsAddress, kAdjustingFlag), Memory(kFlagsAddress + 1, kAdjustingFlag)};
}
RadioWrites PowerPass(const AlignmentBlock& block, int value) {
  return {Value(kTransmitPowerAddress, block.power_calibration(kAdjustmentTestPoint) + value),
          kCommand33};
}
std::vector<RestoreByte> PowerRestore(const AlignmentBlock& block) {
  const std::uint8_t five = block.at(kPowerAdjustFlagsOffset);
  const std::uint8_t six = block.at(kPowerAdjustFlagsOffset + 1);
  return {{kFlagsAddress, five, five}, {kFlagsAddress + 1, six, six}};
}

RadioWrites DeviationKeying() {
  RadioWrites writes;
  for (int i = 0; i < kDeviationClearCount; ++i) {
    writes.push_back(Value(static_cast<std::uint16_t>(kDeviationClearFirst + i), 0));
  }
  return writes;
}
RadioWrites DeviationPass(const AlignmentBlock& block, int value) {
  return {
      kCommand33, Value(kTransmitPowerAddress, block.at(kPowerSetOffset)),
      Value(kTransmitDeviationAddress, block.deviation_calibration(kAdjustmentTestPoint) + value),
      kCommand33};
}

// A stored warp beyond the range is replaced at once.
RadioWrites WarpEntry(const AlignmentBlock& block, int value) {
  if (value == block.at(kWarpOffset)) return {};
  return {Memory(kWarpAddress, value)};
}
RadioWrites WarpPass(const AlignmentBlock&, int value) {
  return {Memory(kWarpAddress, value)};
}
std::vector<RestoreByte> WarpRestore(const AlignmentBlock& block) {
  const std::uint8_t warp = block.at(kWarpOffset);
  return {{kWarpAddress, warp, warp}};
}

constexpr std::array<AdjustmentRules, 3> kRules = {{
    {.kind = Adjustment::kTxPower,
     .tag = ":TX PWR",
     .title = {{26, "TRANSMITTER POWER ADJUSTMENT"}, {0, ""}},
     .value_label = "Relative Value =  ",
     .help_topic = shell::topic::kPowerAdjustment,
     .value_offset = kPowerSetOffset,
     .maximum = MaxPowerValue,
     .entry = PowerEntry,
     .on_keying = None,
     .pass = PowerPass,
     .restore = PowerRestore},
    {.kind = Adjustment::kDeviation,
     .tag = ":TX DEV",
     .title = {{24, "TRANSMITTER DEVIATION"}, {45, " ADJUSTMENT"}},
     .value_label = "Relative Value = ",
     .help_topic = shell::topic::kDeviationAdjustment,
     .value_offset = kDeviationOffset,
     .maximum = MaxDeviationValue,
     .entry = NoneFor,
     .on_keying = DeviationKeying,
     .pass = DeviationPass,
     .restore = NothingToRestore},
    {.kind = Adjustment::kWarp,
     .tag = ":REF OSC WARP",
     .title = {{28, "TRANSMITTER FREQUENCY WARP"}, {0, ""}},
     .value_label = "Relative Value =  ",
     .help_topic = shell::topic::kWarpAdjustment,
     .value_offset = kWarpOffset,
     .maximum = WarpMaximum,
     .entry = WarpEntry,
     .on_keying = None,
     .pass = WarpPass,
     .restore = WarpRestore},
}};

}  // namespace

// The enum value is the row index, unchecked, so the rows must stay in the order of Adjustment.
const AdjustmentRules& RulesOf(Adjustment kind) {
  return kRules[static_cast<std::size_t>(kind)];
}

}  // namespace zn::service
