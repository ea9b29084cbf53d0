// The CONFIGURE COMPUTER screen of the SETUP menu: the default archive and backup paths and the
// serial port that leads to the LCB, checked, tried and saved to ZN410.CFG.
#pragma once

#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::shell {

// `set` is the caller's key-bar set, drawn again on leaving. The edited paths stay in force for
// the rest of the run whether or not they were saved.
KeyDone ConfigureComputer(RunState& rs, KeyBarSet set);

}  // namespace zn::shell
