// TOTAL RADIO DEVIATION WITH TQ and WITH DTQ: the deviation the radio adds for tone squelch and
// for digital coded squelch, a value 0 to 15 stored as 15 minus the value in one nibble of the
// alignment block's byte 1 (TQ high, DTQ low).
#pragma once

#include <cstdint>

#include "service/screen_end.h"
#include "service/service_radio.h"
#include "shell/run_state.h"

namespace zn::service {

enum class ToneSquelch { kTq, kDtq };

// The value a tone-deviation byte gives (15 - the nibble), and the byte with a new value.
int ToneDeviationValue(std::uint8_t byte, ToneSquelch kind);
std::uint8_t WithToneDeviation(std::uint8_t byte, ToneSquelch kind, int value);

// The screen; stored when F8 stored the value. Ends with the caller's key bar (caller_set) back.
ScreenEnd SetTotalDeviation(shell::RunState& rs, ServiceRadio& radio, shell::KeyBarSet caller_set,
                            ToneSquelch kind);

}  // namespace zn::service
