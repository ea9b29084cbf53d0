// Service mode makes the radio drop out of its codeplug connection, and the program then holds
// no codeplug. Unsaved edits are asked about first, as before reading a radio.
#pragma once

#include "shell/run_state.h"

namespace zn::service {

// True when the screen may go on: no unsaved changes, or error-message box 5 answered with F2.
// Any other answer (F3 to F10) leaves the screen before anything is sent to the radio.
bool MayEnterServiceMode(shell::RunState& rs);

}  // namespace zn::service
