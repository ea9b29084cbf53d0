// ShowRadioError: the message box a flow shows for a failed radio operation, with its error
// number and its text (transfer/core/radio_error_text.h).
#pragma once

#include "shell/catalogue/radio_errors.h"
#include "shell/run_state.h"
#include "transfer/core/radio_error_text.h"

namespace zn::transfer {

// A MessageBox answered with F2; nothing for kNoRadioError.
void ShowRadioError(shell::RunState& rs, codeplug::RadioErrorCode code);

}  // namespace zn::transfer
