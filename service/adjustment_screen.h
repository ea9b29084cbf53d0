// The three adjustment screens of the ALIGNMENT MENU (and of the board replacement procedures):
// the technician keys the transmitter on test point 8 and moves the value with Up and Down; each
// step is sent to the radio at once, and only F8 PROGRAM VALUE stores it in the alignment block.
#pragma once

#include "service/adjustment_rules.h"
#include "service/screen_end.h"
#include "service/service_radio.h"
#include "shell/run_state.h"

namespace zn::service {

// Runs one screen; ends with the caller's key bar (caller_set) back. `warn`: the TX power
// screen's over-power warning. Stored when F8 stored the value.
ScreenEnd RunAdjustment(shell::RunState& rs, ServiceRadio& radio, Adjustment kind, bool warn,
                        shell::KeyBarSet caller_set);

inline shell::KeyDone AdjustTxPower(shell::RunState& rs, ServiceRadio& radio, bool warn,
                                    shell::KeyBarSet caller_set) {
  return RunAdjustment(rs, radio, Adjustment::kTxPower, warn, caller_set).left;
}
inline shell::KeyDone AdjustDeviation(shell::RunState& rs, ServiceRadio& radio,
                                      shell::KeyBarSet caller_set) {
  return RunAdjustment(rs, radio, Adjustment::kDeviation, false, caller_set).left;
}
inline shell::KeyDone AdjustWarp(shell::RunState& rs, ServiceRadio& radio,
                                 shell::KeyBarSet caller_set) {
  return RunAdjustment(rs, radio, Adjustment::kWarp, false, caller_set).left;
}

}  // namespace zn::service
