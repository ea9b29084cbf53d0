// The radio in hand as the header and the printed page headers show it: its model and serial
// number. The run state holds them (rs.model_number, rs.radio_serial) and these are the only
// ways a codeplug's identity reaches it, so the header can never show half of one radio and
// half of another.
#pragma once

#include <string_view>

#include "codeplug/personality_record.h"
#include "shell/run_state.h"

namespace zn::shell {

// The model and serial number of `personality`, and the header's model line redrawn.
void ShowRadioIdentity(RunState& rs, const codeplug::PersonalityRecord& personality);
// The model alone (a radio identified on the bus, no codeplug read), and the model line.
void ShowRadioModel(RunState& rs, std::string_view model_number);
// The serial number alone, which the header does not show (a clone's target radio).
void TakeRadioSerial(RunState& rs, const codeplug::PersonalityRecord& personality);

}  // namespace zn::shell
