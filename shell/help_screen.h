// The help screen for a topic, with the key bar set to restore afterwards.
#pragma once

#include "shell/run_state.h"

namespace zn::shell {

void HelpScreen(RunState& rs, int topic, int set);

}  // namespace zn::shell
