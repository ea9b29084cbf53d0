// ShowRadioError: the message box a flow shows for a failed radio operation, with its error
// number. The numbers (codeplug::RadioErrorCode) cover the bus statuses (1 to 12) and the codeplug
// and identity errors.
#pragma once

#include <string>
#include <string_view>

#include "shell/run_state.h"

namespace zn::transfer {

// The second line for a positive code.
std::string_view RadioErrorText(int code);
// "Error Number  15 Has Occurred:": the code right-aligned in three characters.
std::string RadioErrorHeading(int code);

// A MessageBox answered with F2; nothing for 0 (no error) or a negative code.
void ShowRadioError(shell::RunState& rs, int code);

}  // namespace zn::transfer
