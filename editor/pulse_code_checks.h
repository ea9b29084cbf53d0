// What the PULSE-CODE screen does with an edited text: Up and Down step it, and the field check
// stores it in the PULSE-CODE settings or refuses it.
#pragma once

#include <string_view>

#include "editor/pulse_code_fields.h"

namespace zn::editor {

// Enabling the emergency switch while F/R CONTROL HEAD is on: CONTINUE turns the head off.

// The IDs are bounded by what their fields say and their BCD bytes hold.
inline constexpr int kLowestUnitId = 1;
inline constexpr int kHighestUnitId = 9999;
inline constexpr int kHighestGroupId = 99;
inline constexpr int kHighestFleetId = 9;

// The choice fields: the flags, the delays, the unmute condition and the mode steering.
template <PulseCodeField F>
shell::Stepped StepPulseChoice(const PulseCodeContext& c, std::string_view text, bool up);
template <PulseCodeField F>
shell::Checked CheckPulseChoice(PulseCodeContext& c, std::string_view text);

shell::Stepped StepDataMode(const PulseCodeContext& c, std::string_view text, bool up);
shell::Checked CheckUnitId(PulseCodeContext& c, std::string_view text);
shell::Checked CheckGroupId(PulseCodeContext& c, std::string_view text);
shell::Checked CheckFleetId(PulseCodeContext& c, std::string_view text);
shell::Checked CheckDataMode(PulseCodeContext& c, std::string_view text);

}  // namespace zn::editor
