// The bus error display: a failed exchange's two status lines, shown blinking until the next
// status message replaces them.
#pragma once

#include <string_view>
#include <utility>

#include "link/bus_status.h"
#include "shell/run_state.h"

namespace zn::transfer {

struct BusErrorLines {
  std::string_view line1;
  std::string_view line2;
};

// The texts of a nonzero status; 9 and any unknown value read "BUS ERR UNDEFINED".
BusErrorLines BusErrorText(link::BusStatus status);

// Nothing for kOk.
void ShowBusError(shell::RunState& rs, link::BusStatus status);

}  // namespace zn::transfer
