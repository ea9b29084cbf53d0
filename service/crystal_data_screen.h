// CRYSTAL DATA: the numbers printed on a new board's reference-oscillator crystal and
// synthesizer shield and the voltage measured at J6-1, turned into the tuning bytes of the
// radio's alignment block by F8 PROGRAM RADIO.
#pragma once

#include "service/screen_end.h"
#include "service/service_radio.h"
#include "shell/run_state.h"

namespace zn::service {

// Reads the block on entry and writes it only on a successful F8; stored when it was written.
// Ends with EndConnection, normal speed and the caller's key bar (caller_set) back.
ScreenEnd EnterCrystalData(shell::RunState& rs, ServiceRadio& radio, shell::KeyBarSet caller_set);

}  // namespace zn::service
