// The one-line field editor.
#pragma once

#include <string>
#include <string_view>

#include "shell/run_state.h"

namespace zn::shell {

inline constexpr int kMaxEditWidth = 79;

// Edits `text` (padded to `width`) at body-window position (column, row); returns the edited text
// and the key that ended the edit. With `typing` clear the value cannot change and 8 and 2 end the
// edit as KeyPad8 and KeyPad2. Ends with KeyTimeout when the armed edit time-out passes, or the
// key-up limit of a keyed transmitter.
std::string LineEdit(RunState& rs, std::string_view text, bool upper_case, bool typing, int width,
                     int column, int row, KeyCode& key);

// Arms the edit time-out `d` from now; it counts all time that passes until it is disarmed.
void ArmEditTimeout(RunState& rs, platform::Duration d);
void DisarmEditTimeout(RunState& rs);

}  // namespace zn::shell
