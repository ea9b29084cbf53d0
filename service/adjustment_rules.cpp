#include "service/adjustment_rules.h"

#include <array>

namespace zn::service {
namespace {

int WarpMaximum(const AlignmentBlock&) {
  return kWarpMaximum;
}

constexpr std::array<AdjustmentRules, 3> kRules = {{
    {.kind = Adjustment::kTxPower,
     .tag = ":TX PWR",
     .title = {{26, "TRANSMITTER POWER ADJUSTMENT"}, {0, ""}},
     .value_label = "Relative Value =  ",
     .help_topic = shell::topic::kPowerAdjustment,
     .value_offset = kPowerSetOffset,
     .maximum = MaxPowerValue},
    {.kind = Adjustment::kDeviation,
     .tag = ":TX DEV",
     .title = {{24, "TRANSMITTER DEVIATION"}, {45, " ADJUSTMENT"}},
     .value_label = "Relative Value = ",
     .help_topic = shell::topic::kDeviationAdjustment,
     .value_offset = kDeviationOffset,
     .maximum = MaxDeviationValue},
    {.kind = Adjustment::kWarp,
     .tag = ":REF OSC WARP",
     .title = {{28, "TRANSMITTER FREQUENCY WARP"}, {0, ""}},
     .value_label = "Relative Value =  ",
     .help_topic = shell::topic::kWarpAdjustment,
     .value_offset = kWarpOffset,
     .maximum = WarpMaximum},
}};

}  // namespace

const AdjustmentRules& RulesOf(Adjustment kind) {
  return kRules[static_cast<std::size_t>(kind)];
}

}  // namespace zn::service
