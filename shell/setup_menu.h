// The SETUP menu: PC configuration and screen colours.
#pragma once

#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::shell {

KeyDone SetupMenu(RunState& rs, KeyBarSet set);

}  // namespace zn::shell
