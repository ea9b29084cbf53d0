// The header's prompt area (what the user should do) and status area (what happened).
#pragma once

#include <string_view>

#include "shell/run_state.h"

namespace zn::shell {

// n > 0 loads prompt n, 0 empties the lines, n < 0 keeps them; then draws the prompt area.
void ShowPrompt(RunState& rs, int n);
// The same for the status area, optionally blinking; `timed` shows it for two seconds and then
// clears the area (the lines keep their text).
void ShowStatus(RunState& rs, bool blink, bool timed, int n);

// Put texts of the system's own into the lines (cut to 41 characters); show them with n = -1.
void SetPromptLines(RunState& rs, std::string_view line1, std::string_view line2 = "");
void SetStatusLines(RunState& rs, std::string_view line1, std::string_view line2 = "");

// Shorthands for the common cases: status n, steady and untimed; empty both status lines.
inline void ShowStatusMessage(RunState& rs, int n) {
  ShowStatus(rs, false, false, n);
}
inline void ClearStatus(RunState& rs) {
  ShowStatus(rs, false, false, 0);
}

}  // namespace zn::shell
