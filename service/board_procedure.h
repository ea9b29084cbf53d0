// The board replacement procedure screens: the numbered steps of the LOGIC or RF board and of the
// POWER AMPLIFIER board, the due step highlighted, only its key accepted; each step opens an
// adjustment, a calibration or the CRYSTAL DATA screen and then the next step is due.
#pragma once

#include "service/board_procedure_steps.h"
#include "service/service_radio.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::service {

// Runs the procedure until the user leaves it; ends with the caller's key bar (caller_set) back,
// and returns what it did for the key that opened it.
shell::KeyDone RunBoardProcedure(shell::RunState& rs, ServiceRadio& radio, Procedure procedure,
                                 shell::KeyBarSet caller_set);

inline shell::KeyDone LogicBoardProcedure(shell::RunState& rs, ServiceRadio& radio,
                                          shell::KeyBarSet caller_set) {
  return RunBoardProcedure(rs, radio, Procedure::kLogicBoard, caller_set);
}
inline shell::KeyDone PaBoardProcedure(shell::RunState& rs, ServiceRadio& radio,
                                       shell::KeyBarSet caller_set) {
  return RunBoardProcedure(rs, radio, Procedure::kPowerAmplifier, caller_set);
}

}  // namespace zn::service
