// IdentifyRadio: who is on the bus, before a service screen opens. It asks until the radio
// answers or the user gives up (F10 in rs.key), and takes the radio's model into the run state.
#pragma once

#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::transfer {

// With `report` set, a blank or unknown model shows error-message box 16 and leaves F10 in
// rs.key so the calling menu closes; with it clear (a new logic board is blank) nothing is shown.
void IdentifyRadio(shell::RunState& rs, link::BusLink& link, bool report);

}  // namespace zn::transfer
