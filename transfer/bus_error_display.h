// The bus error display: a failed exchange's two status lines (transfer/core/bus_error_text.h),
// shown blinking until the next status message replaces them.
#pragma once

#include "link/bus_status.h"
#include "shell/run_state.h"
#include "transfer/core/bus_error_text.h"

namespace zn::transfer {

// Nothing for kOk. With `port`, a line that gave no answer names it (NoAnswerLines).
void ShowBusError(shell::RunState& rs, link::BusStatus status, const PortLabel* port = nullptr);

}  // namespace zn::transfer
