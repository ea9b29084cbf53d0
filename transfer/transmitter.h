// Keying the radio's transmitter for the service screens, with the indicator that tells the
// technician it is on, and the guard that keeps help and printing away while it is.
#pragma once

#include <string_view>

#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::transfer {

// Keys (wanted set) or de-keys the radio and draws the indicator on body row `row` (row 15 has
// the long form "TRANSMITTER ON Test Frequency "); `frequency_text` is the test frequency as the
// service screens write it ("148.1450 MHz"). The transmitter state is read first, PTT is pressed
// only when it differs, and read again afterwards: a PTT press repeated by the bus retries
// toggles twice, so a state that still differs gets one more press. A bus failure is shown and
// nothing is drawn; a transmitter that will not follow gives kUndefinedReply. `pressed`, when
// given, is set when a PTT press went out: after a failure that came later, the radio may be
// transmitting.
link::BusStatus SetTransmitter(shell::RunState& rs, link::BusLink& link, bool wanted, int row,
                               std::string_view frequency_text, bool* pressed = nullptr);

// The indicator alone, as SetTransmitter draws it for `keyed`, for a screen drawn again.
void DrawTransmitterIndicator(shell::RunState& rs, bool keyed, int row,
                              std::string_view frequency_text);

// False, with "Function Not Available While Keyed." on the status lines for two seconds and a
// beep, when `keyed`; true otherwise.
bool KeyedGuard(shell::RunState& rs, bool keyed);

}  // namespace zn::transfer
