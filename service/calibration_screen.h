// TX POWER CALIBRATION and TX DEVIATION CALIBRATION: the sixteen test points in a table, each
// set while the transmitter is keyed on it; F8 stores them as a set value and offsets.
#pragma once

#include "service/alignment_block.h"
#include "service/screen_end.h"
#include "service/service_radio.h"
#include "shell/run_state.h"

namespace zn::service {

// `ninety_watt_block` (the drive-limit screen's block) opens the power screen in its 90-watt
// mode: point 16 only, nothing stored. Stored when the calibration was programmed. Ends with the
// caller's key bar (caller_set) back.
ScreenEnd CalibrateTxPower(shell::RunState& rs, ServiceRadio& radio, shell::KeyBarSet caller_set,
                           const AlignmentBlock* ninety_watt_block = nullptr);
ScreenEnd CalibrateDeviation(shell::RunState& rs, ServiceRadio& radio, shell::KeyBarSet caller_set);

}  // namespace zn::service
