// The help screen: the F1 action of every menu and screen.
#pragma once

#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::shell {

// Shows help on `topic` over the body (opened by Shift-F1, the enclosing menu's topic instead),
// with F1 more help, F2 keyboard help, F9 other help, F5 print and F10 or Esc to leave; topic
// 2660, the squelch instructions, has its own tag and key bar and pages with F1 only. Leaving
// puts back the body, tag, prompt and key bar `set` as they were, so the screen stays as it
// stands (kStay): Esc leaves help only. A missing help file is reported by error message 36 once
// help has closed.
KeyDone HelpScreen(RunState& rs, Topic topic, KeyBarSet set, KeyCode opened_by);

}  // namespace zn::shell
