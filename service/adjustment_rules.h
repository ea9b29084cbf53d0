// What tells the three adjustment screens apart, as one table row each: their tag, title, help
// topic, which byte of the alignment block they move and how far, and the radio writes of their
// entry, keying, keyed passes and exit.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "service/alignment_block.h"
#include "service/exit_restore.h"
#include "service/radio_writes.h"

namespace zn::service {

enum class Adjustment { kTxPower, kDeviation, kWarp };

struct TitlePart {
  int column;
  std::string_view text;
};

using RadioWrites = std::vector<RadioWrite>;

struct AdjustmentRules {
  Adjustment kind;
  std::string_view tag;
  TitlePart title[2];
  std::string_view value_label;  // at column 30, row 9
  shell::Topic help_topic;
  std::size_t value_offset;
  int (*maximum)(const AlignmentBlock&);
  // The radio writes of a visit, from the block as read and the value shown: on entry, on
  // keying, on each pass while keyed; and the bytes put back when the value is not programmed.
  RadioWrites (*entry)(const AlignmentBlock&, int value);
  RadioWrites (*on_keying)();
  RadioWrites (*pass)(const AlignmentBlock&, int value);
  std::vector<RestoreByte> (*restore)(const AlignmentBlock&);
};

const AdjustmentRules& RulesOf(Adjustment kind);

// The value the warp screen puts in place of a stored warp beyond its range.
inline constexpr int kWarpReplacement = 102;
// Radio addresses the adjustments write (service RAM, with WriteValue).
inline constexpr std::uint16_t kTransmitPowerAddress = 28;
inline constexpr std::uint16_t kTransmitDeviationAddress = 29;
inline constexpr std::uint16_t kDeviationClearFirst = 138;  // 138 to 141, cleared on keying
inline constexpr int kDeviationClearCount = 4;
// The test point every adjustment keys on, and the one whose calibration its passes use.
inline constexpr int kAdjustmentTestPoint = 7;
// More steps above the stored power than this warn once.
inline constexpr int kOverPowerSteps = 4;

}  // namespace zn::service
