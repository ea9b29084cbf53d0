// The help screen: the F1 action of every menu and screen.
#pragma once

#include "shell/run_state.h"

namespace zn::shell {

// Shows help on `topic` over the body (Shift-F1 in rs.key opens the enclosing menu's topic
// instead), with F1 more help, F2 keyboard help, F9 other help, F5 print and F10 or Esc to leave;
// topic 2660, the squelch instructions, has its own tag and key bar and pages with F1 only.
// Leaving puts back the body, tag, prompt and key bar `set` as they were; Esc leaves help only.
// A missing help file is reported by error message 36 once help has closed.
void HelpScreen(RunState& rs, Topic topic, KeyBarSet set);

}  // namespace zn::shell
