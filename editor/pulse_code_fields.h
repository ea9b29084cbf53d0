// The fields of the PULSE-CODE SIGNALING OPTIONS screen: the IDs, the delays, the unmute
// condition, PTT ID and the emergency switch with its mode steering, and their shown forms.
#pragma once

#include <span>
#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"
#include "shell/match_choice.h"

namespace zn::editor {

enum PulseCodeField : int {
  kPulseCodeSignaling = 1,
  kUnitId = 2,
  kGroupId = 3,
  kFleetId = 4,
  kSystemDelay = 5,
  kHoldoffDelay = 6,
  kPulseUnmute = 7,
  kPttId = 8,
  kEmergencySwitch = 9,
  kModeSteering = 10,
  kDataMode = 11,
};
inline constexpr int kPulseCodeFieldCount = 11;

// 1 "Disabled", 2 " Enabled", 3 " Sel Mode", 4 "Data Mode", 5 to 20 the delays "No Delay" to
// "   1.5 S", 21 and 22 empty, 23 " TQ Or ID", 24 "TQ And ID".
inline constexpr int kPulseFlagChoice = 1;
inline constexpr int kSteeringChoice = 3;
inline constexpr int kDelayChoice = 5;
inline constexpr int kLastDelayChoice = 20;
inline constexpr int kPulseUnmuteChoice = 23;
shell::ChoiceList PulseCodeChoices();

// What the screen works on while it is open; the mode count is taken on opening.
struct PulseCodeContext {
  codeplug::CodeplugImage& image;
  int mode_count = 1;
  shell::ChoiceList choices = PulseCodeChoices();
};
using PulseCodeRow = shell::FieldRow<PulseCodeContext>;

std::span<const PulseCodeRow> PulseCodeFieldTable();

// Settings out of range on opening: the system is on, a system delay above 15 is 500 mS, a
// receive holdoff delay above 15 none, the data mode within 1 to the mode count.
void RepairPulseCodeSettings(codeplug::CodeplugImage& image, int mode_count);

// Shown forms.
std::string UnitIdText(int unit_id);      // four digits, leading zeros
std::string GroupIdText(int group_id);    // two digits
std::string FleetIdText(int fleet_id);    // one character
std::string DataModeText(int data_mode);  // right-aligned in 2

}  // namespace zn::editor
