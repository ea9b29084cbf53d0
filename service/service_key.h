// One key for a service screen that reads keys without a field: the key-up limit of a keyed
// transmitter ends the wait with KeyTimeout, as it ends the field editor.
#pragma once

#include "shell/run_state.h"

namespace zn::service {

// Drops keys typed ahead, then waits for a key that has a KeyCode (others beep) or for the armed
// edit time-out, which gives KeyTimeout and is disarmed.
shell::KeyCode ReadServiceKey(shell::RunState& rs);

}  // namespace zn::service
