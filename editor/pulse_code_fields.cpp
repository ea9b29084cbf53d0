#include "editor/pulse_code_fields.h"

#include <algorithm>
#include <array>

#include "codeplug/number_text.h"
#include "editor/editor_screen.h"
#include "editor/pulse_code_checks.h"
#include "editor/signalling_edit.h"

namespace zn::editor {
namespace {

using codeplug::FormatText;
using Ctx = PulseCodeContext;

constexpr int kEdit = shell::kFieldEditable;
constexpr int kHidden = shell::kFieldHidden;
// A delay counts steps of 100 mS, so 15 is 1.5 S and the default of 5 is 500 mS.
constexpr std::uint16_t kLongestDelay = 15;
constexpr std::uint16_t kDefaultSystemDelay = 5;

shell::FieldDescriptor Look(std::string_view label, int pad, int column, int row, bool typing,
                            int first_choice, int last_choice, shell::Prompt prompt) {
  return EditorLook(label, pad, column, row, kHidden, typing, first_choice, last_choice, prompt,
                    shell::topic::kPulseCode);
}

const codeplug::PulseCodeSettings& Settings(const Ctx& c) {
  return c.image.radio_wide.pulse_code;
}
std::string Flag(const Ctx& c, int flag) {
  return ChoiceText(c.choices, kPulseFlagChoice + (flag != 0 ? 1 : 0));
}
// The cap keeps a bad delay inside the group of delays: 20 shows as 1.5 S instead of a text from
// beyond it. min<int> is spelled out because the two arguments differ in type.
std::string Delay(const Ctx& c, int delay) {
  return ChoiceText(c.choices, kDelayChoice + std::min<int>(delay, kLongestDelay));
}

std::string SignalingValue(const Ctx& c) {
  return Flag(c, c.image.radio_wide.pulse_code_signaling);
}
std::string UnitIdValue(const Ctx& c) {
  return UnitIdText(Settings(c).unit_id);
}
std::string GroupIdValue(const Ctx& c) {
  return GroupIdText(Settings(c).group_id);
}
std::string FleetIdValue(const Ctx& c) {
  return FleetIdText(Settings(c).fleet_id);
}
std::string SystemDelayValue(const Ctx& c) {
  return Delay(c, Settings(c).system_delay);
}
std::string HoldoffDelayValue(const Ctx& c) {
  return Delay(c, Settings(c).receive_holdoff_delay);
}
std::string UnmuteValue(const Ctx& c) {
  return ChoiceText(c.choices, kPulseUnmuteChoice + (Settings(c).unmute_condition != 0 ? 1 : 0));
}
std::string PttIdValue(const Ctx& c) {
  return Flag(c, Settings(c).ptt_id);
}
std::string EmergencyValue(const Ctx& c) {
  return Flag(c, c.image.radio_wide.emergency_switch);
}
std::string SteeringValue(const Ctx& c) {
  return ChoiceText(c.choices, kSteeringChoice + (c.image.radio_wide.mode_steering != 0 ? 1 : 0));
}
std::string DataModeValue(const Ctx& c) {
  return DataModeText(Settings(c).data_mode);
}

// Which fields are there: the settings only while the system is on, the mode steering only with
// the emergency switch, and the data mode only when the switch steers to it.
int WhileOn(const Ctx& c) {
  return c.image.radio_wide.pulse_code_signaling != 0 ? kEdit : kHidden;
}
int WithEmergencySwitch(const Ctx& c) {
  const codeplug::RadioWideRecord& r = c.image.radio_wide;
  return r.pulse_code_signaling != 0 && r.emergency_switch != 0 ? kEdit : kHidden;
}
// Builds on WithEmergencySwitch, so the data mode vanishes with the switch even while
// mode_steering stays set.
int WithDataModeSteering(const Ctx& c) {
  const codeplug::RadioWideRecord& r = c.image.radio_wide;
  return WithEmergencySwitch(c) == kEdit && r.mode_steering != 0 ? kEdit : kHidden;
}

const std::array<PulseCodeRow, kPulseCodeFieldCount>& Table() {
  static const std::array<PulseCodeRow, kPulseCodeFieldCount> table = {{
      {.id = kPulseCodeSignaling,
       .look = Look("PULSE CODE SIGNALING", 25, 4, 5, false, 1, 2, shell::prompt::kClear),
       .fill = SignalingValue,
       .check = CheckPulseChoice<kPulseCodeSignaling>,
       .step = StepPulseChoice<kPulseCodeSignaling>},
      {.id = kUnitId,
       .look = Look("UNIT ID (0001-9999)", 26, 4, 6, true, 0, 0, shell::prompt::kPlaceholder66),
       .fill = UnitIdValue,
       .access = WhileOn,
       .check = CheckUnitId},
      {.id = kGroupId,
       .look = Look("GROUP ID (00-99)", 28, 4, 7, true, 0, 0, shell::prompt::kPlaceholder67),
       .fill = GroupIdValue,
       .access = WhileOn,
       .check = CheckGroupId},
      {.id = kFleetId,
       .look = Look("FLEET ID (0-9)", 29, 4, 8, true, 0, 0, shell::prompt::kPlaceholder68),
       .fill = FleetIdValue,
       .access = WhileOn,
       .check = CheckFleetId},
      {.id = kSystemDelay,
       .look = Look("SYSTEM DELAY", 22, 4, 10, false, kDelayChoice, kLastDelayChoice,
                    shell::prompt::kArrowsToAdjust),
       .fill = SystemDelayValue,
       .access = WhileOn,
       .check = CheckPulseChoice<kSystemDelay>,
       .step = StepPulseChoice<kSystemDelay>},
      {.id = kHoldoffDelay,
       .look = Look("RECEIVE HOLDOFF DELAY", 22, 4, 11, false, kDelayChoice, kLastDelayChoice,
                    shell::prompt::kArrowsToAdjust),
       .fill = HoldoffDelayValue,
       .access = WhileOn,
       .check = CheckPulseChoice<kHoldoffDelay>,
       .step = StepPulseChoice<kHoldoffDelay>},
      {.id = kPulseUnmute,
       .look = EditorLook("UNMUTE CONDITION", 21, 4, 12, kEdit, true, kPulseUnmuteChoice,
                          kPulseUnmuteChoice + 1, shell::prompt::kArrowsToAdjust,
                          shell::topic::kPulseCode),
       .fill = UnmuteValue,
       .check = CheckPulseChoice<kPulseUnmute>,
       .step = StepPulseChoice<kPulseUnmute>},
      {.id = kPttId,
       .look = Look("PTT ID", 22, 4, 13, false, 1, 2, shell::prompt::kArrowsToEnable),
       .fill = PttIdValue,
       .access = WhileOn,
       .check = CheckPulseChoice<kPttId>,
       .step = StepPulseChoice<kPttId>},
      {.id = kEmergencySwitch,
       .look = Look("EMERGENCY SWITCH", 23, 40, 6, false, 1, 2, shell::prompt::kArrowsToEnable),
       .fill = EmergencyValue,
       .access = WhileOn,
       .check = CheckPulseChoice<kEmergencySwitch>,
       .step = StepPulseChoice<kEmergencySwitch>},
      {.id = kModeSteering,
       .look = Look("MODE STEERING", 21, 41, 7, false, kSteeringChoice, kSteeringChoice + 1,
                    shell::prompt::kArrowsToSelectType),
       .fill = SteeringValue,
       .access = WithEmergencySwitch,
       .check = CheckPulseChoice<kModeSteering>,
       .step = StepPulseChoice<kModeSteering>},
      {.id = kDataMode,
       .look = Look("DATA MODE", 28, 41, 8, true, 0, 0, shell::prompt::kEnterModeNumber),
       .fill = DataModeValue,
       .access = WithDataModeSteering,
       .check = CheckDataMode,
       .step = StepDataMode},
  }};
  return table;
}

}  // namespace

// Entries are addressed by place, counted from 1, and a stored choice is the offset from its
// group's first entry: system delay 5 is the sixth delay, "  500 mS". Adding or removing an entry
// shifts the groups after it away from their constants.
shell::ChoiceList PulseCodeChoices() {
  return {"Disabled", " Enabled", " Sel Mode", "Data Mode", "No Delay",  "  100 mS",
          "  200 mS", "  300 mS", "  400 mS",  "  500 mS",  "  600 mS",  "  700 mS",
          "  800 mS", "  900 mS", "   1.0 S",  "   1.1 S",  "   1.2 S",  "   1.3 S",
          "   1.4 S", "   1.5 S", "",          "",          " TQ Or ID", "TQ And ID"};
}

std::span<const PulseCodeRow> PulseCodeFieldTable() {
  return Table();
}

void RepairPulseCodeSettings(codeplug::CodeplugImage& image, int mode_count) {
  codeplug::RadioWideRecord& r = image.radio_wide;
  codeplug::PulseCodeSettings& s = r.pulse_code;
  // WhileOn would hide the system's fields if this were 0, and the signalling field is not shown,
  // so the user could not turn it on there.
  r.pulse_code_signaling = 1;
  if (s.system_delay > kLongestDelay) s.system_delay = kDefaultSystemDelay;
  if (s.receive_holdoff_delay > kLongestDelay) s.receive_holdoff_delay = 0;
  // The cap comes before the floor, so a mode_count of 0 still ends at 1. With 8 modes, 12 becomes
  // 8 and 0 becomes 1.
  if (s.data_mode > mode_count) s.data_mode = static_cast<std::uint16_t>(mode_count);
  if (s.data_mode < 1) s.data_mode = 1;
}

// The remainder holds the text to the field's four places: 12345 shows as 2345, and the stored ID
// is not altered. The group and fleet texts do the same with 100 and 10.
std::string UnitIdText(int unit_id) {
  return FormatText("%04d", unit_id % 10000);
}
std::string GroupIdText(int group_id) {
  return FormatText("%02d", group_id % 100);
}
std::string FleetIdText(int fleet_id) {
  return FormatText("%d", fleet_id % 10);
}
std::string DataModeText(int data_mode) {
  return FormatText("%2d", data_mode);
}

}  // namespace zn::editor
