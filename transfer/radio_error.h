// ShowRadioError: the message box a flow shows for a failed radio operation, with its error
// number. The numbers (codeplug::RadioErrorCode) cover the bus statuses (1 to 12) and the codeplug
// and identity errors.
#pragma once

#include <string>
#include <string_view>

#include "link/bus_status.h"
#include "shell/catalogue/radio_errors.h"
#include "shell/run_state.h"

namespace zn::transfer {

// A bus status as the error number the box shows (kOk is no error).
codeplug::RadioErrorCode RadioErrorOf(link::BusStatus status);

// The second line for a positive code.
std::string_view RadioErrorText(codeplug::RadioErrorCode code);
// "Error Number  15 Has Occurred:": the code right-aligned in three characters.
std::string RadioErrorHeading(codeplug::RadioErrorCode code);

// A MessageBox answered with F2; nothing for kNoRadioError.
void ShowRadioError(shell::RunState& rs, codeplug::RadioErrorCode code);

}  // namespace zn::transfer
