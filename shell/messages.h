// The header's prompt area (what the user should do) and status area (what happened).
#pragma once

#include <string_view>

#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/run_state.h"

namespace zn::shell {

// Loads prompt n into the lines (prompt::kClear empties them, prompt::kKept keeps them), then
// draws the prompt area.
void ShowPrompt(RunState& rs, Prompt n);
// The same for the status area, optionally blinking; `timed` shows it for two seconds and then
// clears the area (the lines keep their text).
void ShowStatus(RunState& rs, bool blink, bool timed, Status n);

// Put texts of the system's own into the lines (cut to 41 characters); show them with kKept.
void SetPromptLines(RunState& rs, std::string_view line1, std::string_view line2 = "");
void SetStatusLines(RunState& rs, std::string_view line1, std::string_view line2 = "");

// Shorthands for the common cases: status n, steady and untimed; empty both status lines.
inline void ShowStatusMessage(RunState& rs, Status n) {
  ShowStatus(rs, false, false, n);
}
inline void ClearStatus(RunState& rs) {
  ShowStatus(rs, false, false, status::kClear);
}

}  // namespace zn::shell
