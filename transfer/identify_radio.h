// IdentifyRadio: who is on the bus, before a service screen opens. It asks until the radio
// answers or the user gives up, and takes the radio's model into the run state.
#pragma once

#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::transfer {

// False when the user gave up: the caller opens nothing. With `report` set, a blank or unknown
// model shows error-message box 16 and gives false too; with it clear (a new logic board is
// blank) nothing is shown and the caller goes on.
bool IdentifyRadio(shell::RunState& rs, link::BusLink& link, bool report);

}  // namespace zn::transfer
