// The SETUP menu: PC configuration and screen colours.
#pragma once

#include "shell/run_state.h"

namespace zn::shell {

void SetupMenu(RunState& rs, KeyBarSet set);

}  // namespace zn::shell
