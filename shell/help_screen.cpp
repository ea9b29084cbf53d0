#include "shell/help_screen.h"

#include "shell/input.h"
#include "shell/messages.h"

namespace zn::shell {

// Until the help file reader lands, every topic reports that no help is available.
void HelpScreen(RunState& rs, int /*topic*/, int /*set*/) {
  ShowStatus(rs, false, true, 24);
  Beep(rs);
}

}  // namespace zn::shell
