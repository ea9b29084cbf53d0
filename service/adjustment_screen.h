// The three adjustment screens of the ALIGNMENT MENU (and of the board replacement procedures):
// the technician keys the transmitter on test point 8 and moves the value with Up and Down; each
// step is sent to the radio at once, and only F8 PROGRAM VALUE stores it in the alignment block.
#pragma once

#include "service/adjustment_rules.h"
#include "service/service_radio.h"
#include "shell/run_state.h"

namespace zn::service {

// Runs one screen; ends with LeaveScreen(caller_set). `warn`: the TX power screen's over-power
// warning. True when F8 stored the value.
bool RunAdjustment(shell::RunState& rs, ServiceRadio& radio, Adjustment kind, bool warn,
                   shell::KeyBarSet caller_set);

inline void AdjustTxPower(shell::RunState& rs, ServiceRadio& radio, bool warn,
                          shell::KeyBarSet caller_set) {
  RunAdjustment(rs, radio, Adjustment::kTxPower, warn, caller_set);
}
inline void AdjustDeviation(shell::RunState& rs, ServiceRadio& radio, shell::KeyBarSet caller_set) {
  RunAdjustment(rs, radio, Adjustment::kDeviation, false, caller_set);
}
inline void AdjustWarp(shell::RunState& rs, ServiceRadio& radio, shell::KeyBarSet caller_set) {
  RunAdjustment(rs, radio, Adjustment::kWarp, false, caller_set);
}

}  // namespace zn::service
