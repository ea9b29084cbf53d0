// The fields of the RADIO-WIDE CONFIGURATION screen: what identifies the radio (read-only) and
// the options that hold for the whole radio, with their shown forms.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"
#include "shell/match_choice.h"

namespace zn::editor {

enum RadioWideField : int {
  kModelInformation = 1,
  kModelPower = 2,
  kModelBand = 3,
  kModelModes = 4,
  kOptionsHeading = 5,
  kTimeOutTimer = 6,
  kTalkAround = 7,
  kAudibleTones = 8,
  kUnmutingType = 9,
  kHomeMode = 10,
  kMtqFlag = 11,
  kHornDuration = 12,
  kLightsDuration = 13,
  kFrControlHead = 14,
  kZoneModeDisplay = 15,
  kOptionsContHeading = 16,
};
inline constexpr int kRadioWideFieldCount = 16;

// Choices 1 "Disabled" and 2 " Enabled" (a flag is choice 1 + flag), 3 to 5 the unmuting types.
inline constexpr int kDisabledChoice = 1;
inline constexpr int kUnmutingFirstChoice = 3;
shell::ChoiceList RadioWideChoices();

// What the screen works on while it is open.
struct RadioWideContext {
  codeplug::CodeplugImage& image;
  shell::ChoiceList choices = RadioWideChoices();
};
using RadioWideRow = shell::FieldRow<RadioWideContext>;

// The screen's 16 fields: look, fill, visibility by model class, check and step.
std::span<const RadioWideRow> RadioWideFieldTable();

// Stored values out of range come back to their defaults before the screen shows them: the home
// mode into the modes there are, an unknown unmuting type to Std/Std, a horn duration to 3 s,
// a lights duration to 5 minutes.
void RepairRadioWideOptions(codeplug::CodeplugImage& image);

// Shown forms of the model information and the numeric options.
std::string PowerText(std::string_view model_number);
std::string BandLabel(std::string_view model_number);
std::string RangeWindowText(codeplug::RangeCode range_code);
std::string TimeOutText(int seconds);        // "OFF" or 3 characters
std::string EndlessOrNumberText(int value);  // "INF" or 3 characters
std::string HomeModeText(int home_mode);     // the mode number, 2 characters
std::string FlagChoice(const shell::ChoiceList& choices, int flag);

}  // namespace zn::editor
