// Small drawing and message steps the archive screens share: texts at body positions, titles
// with their rule, and status messages shown for a while.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "shell/catalogue/status_messages.h"
#include "shell/run_state.h"

namespace zn::archive {

// Writes `text` at a body-window position in the Text colours (Highlight with `value`).
void WriteAt(shell::RunState& rs, int column, int row, std::string_view text, bool value = false);
// The title at (column, row) with a rule of C4h as wide as it on the next row.
void WriteTitle(shell::RunState& rs, int column, int row, std::string_view title);
// `value` as two digits with a leading zero ("07"); more digits when it has them.
std::string TwoDigits(int value);

// Status message n, then a pause of `d` with it shown.
void ShowStatusFor(shell::RunState& rs, shell::Status n, platform::Duration d);
// Two lines of the system's own on the status area, optionally blinking and shown for two seconds.
void ShowStatusText(shell::RunState& rs, std::string_view line1, std::string_view line2,
                    bool blink = false, bool timed = false);

inline constexpr platform::Duration kHalfSecond = std::chrono::milliseconds(500);
inline constexpr platform::Duration kQuarterSecond = std::chrono::milliseconds(250);

}  // namespace zn::archive
