/*
 * Describes the radio-wide fields as one table and makes the texts they show. Each row ties a
 * field number to its look and, where needed, to functions that fill the value, build the label,
 * decide the access, check an entry and step it; the last two come from radio_wide_checks.cpp. The
 * fill functions read the codeplug through the context and write nothing. RepairRadioWideOptions
 * does change it, and has to run before the fields are filled so that they show values in range.
 */
#include "editor/radio_wide_fields.h"
#include "editor/editor_screen.h"

#include <algorithm>
#include <array>

#include "codeplug/frequency.h"
#include "codeplug/number_text.h"
#include "editor/radio_wide_checks.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/prompts.h"

namespace zn::editor {
namespace {

using codeplug::FormatText;

constexpr std::uint16_t kDefaultHorn = 3;
constexpr std::uint16_t kDefaultLights = 15;  // 5 minutes
// These are characters of the model number, compared with what BandCharacter returns, not numeric
// codes.
constexpr int kLowBand = '4';
constexpr int kHighBand = '7';
constexpr int kUhf = '8';

// Pad, column, row and access are all plain ints in a row, so a swapped pair in the table still
// compiles. The first and last choice are 0 for fields without choice words; for the others they
// must agree with the range that the field's step and check functions use.
shell::FieldDescriptor Look(std::string_view label, int pad, int column, int row, int access,
                            bool typing, int first_choice, int last_choice, shell::Prompt prompt,
                            shell::Topic help_topic) {
  return EditorLook(label, pad, column, row, access, typing, first_choice, last_choice, prompt,
                    help_topic);
}

// The whole part is padded with zeros to three digits: 420 gives "042.0" and 1505 gives "150.5".
std::string TenthsText(int tenths) {
  return FormatText("%03d.%d", tenths / 10, tenths % 10);
}

using Ctx = RadioWideContext;
constexpr int kShown = shell::kFieldShown;
constexpr int kEdit = shell::kFieldEditable;

// Fields 2 and 3 take their labels from the model number.
std::string ModelLabel(const Ctx& c) {
  // At most 12 characters of the model number are used, and a shorter one is taken whole. The
  // width 26 repeats the pad of the kModelPower row, as 14 below repeats that of kModelBand;
  // change them together.
  return shell::PadLabel(c.image.personality.model_number.substr(0, 12), 26);
}
std::string BandFieldLabel(const Ctx& c) {
  return shell::PadLabel(BandLabel(c.image.personality.model_number), 14);
}

std::string PowerValue(const Ctx& c) {
  return PowerText(c.image.personality.model_number);
}
std::string BandValue(const Ctx& c) {
  return RangeWindowText(c.image.radio_wide.range_code);
}
std::string ModesValue(const Ctx& c) {
  return FormatText("%2d", c.image.personality.decoded_modes);
}
std::string TimeOutValue(const Ctx& c) {
  return TimeOutText(c.image.radio_wide.time_out_timer);
}
std::string TalkAroundValue(const Ctx& c) {
  return FlagChoice(c.choices, c.image.radio_wide.talk_around);
}
std::string AudibleTonesValue(const Ctx& c) {
  return FlagChoice(c.choices, c.image.radio_wide.audible_tones);
}
std::string UnmutingValue(const Ctx& c) {
  // Capping the type at 2 keeps the index within the three unmuting words, at 2 to 4, even for a
  // stored value that has not been repaired.
  const int type = std::min<int>(c.image.radio_wide.unmuting_type, 2);
  return c.choices[static_cast<std::size_t>(kUnmutingFirstChoice - 1 + type)];
}
std::string HomeModeValue(const Ctx& c) {
  return HomeModeText(c.image.radio_wide.home_mode);
}
std::string MtqValue(const Ctx& c) {
  return FlagChoice(c.choices, c.image.radio_wide.mtq);
}
std::string HornValue(const Ctx& c) {
  return EndlessOrNumberText(c.image.radio_wide.horn_duration);
}
std::string LightsValue(const Ctx& c) {
  // Undoes the factor in CheckLights: 15 stored units of 20 seconds are shown as 5 minutes.
  return EndlessOrNumberText(c.image.radio_wide.lights_duration / 3);
}
std::string FrControlHeadValue(const Ctx& c) {
  return FlagChoice(c.choices, c.image.radio_wide.fr_control_head);
}
std::string ZoneModeDisplayValue(const Ctx& c) {
  return FlagChoice(c.choices, c.image.radio_wide.zone_mode_display);
}

// The options of the larger model classes.
int ClassTwoOnly(const Ctx& c) {
  return c.image.radio_wide.model_class == 2 ? kEdit : shell::kFieldHidden;
}
// Class 1 gets the zone/mode display but none of the ClassTwoOnly fields; a class other than 1 or
// 2 has both kinds hidden.
int ClassOneOrTwo(const Ctx& c) {
  const int model_class = c.image.radio_wide.model_class;
  return model_class == 1 || model_class == 2 ? kEdit : shell::kFieldHidden;
}

// The table is built on the first call and lives to the end of the program, so the span handed out
// stays valid. It is a local static because kScreen in radio_wide_screen.cpp asks for it while
// globals are being initialized, and the order between files is not fixed. The rows stand in field
// number order. A row too many does not compile, but a missing one would leave an empty row at the
// end without a warning.
const std::array<RadioWideRow, kRadioWideFieldCount>& Table() {
  static const std::array<RadioWideRow, kRadioWideFieldCount> table = {{
      {.id = kModelInformation,
       .look = Look("MODEL INFORMATION", 0, 4, 5, kShown, false, 0, 0,
                    shell::prompt::kArrowsToSelect, shell::topic::kRadioWideModel)},
      {.id = kModelPower,
       .look = Look("", 26, 5, 6, kShown, false, 0, 0, shell::prompt::kArrowsToSelect,
                    shell::topic::kRadioWideModel),
       .fill = PowerValue,
       .label = ModelLabel},
      {.id = kModelBand,
       .look = Look("", 14, 5, 7, kShown, false, 0, 0, shell::prompt::kArrowsToSelect,
                    shell::topic::kRadioWideModel),
       .fill = BandValue,
       .label = BandFieldLabel},
      {.id = kModelModes,
       .look = Look("MODES", 29, 5, 8, kShown, false, 0, 0, shell::prompt::kArrowsToSelect,
                    shell::topic::kRadioWideModel),
       .fill = ModesValue},
      {.id = kOptionsHeading,
       .look = Look("OPTIONS", 0, 4, 10, kShown, false, 0, 0, shell::prompt::kArrowsToSelect,
                    shell::topic::kRadioWideModel)},
      {.id = kTimeOutTimer,
       .look = Look("TIME OUT TIMER (seconds)", 28, 5, 11, kEdit, true, 0, 0,
                    shell::prompt::kArrowsToSelect, shell::topic::kRadioWideTimeOutTimer),
       .fill = TimeOutValue,
       .check = CheckTimeOut,
       .step = StepTimeOut},
      {.id = kTalkAround,
       .look = Look("TALK AROUND", 23, 5, 12, kEdit, false, 1, 2, shell::prompt::kArrowsToSelect,
                    shell::topic::kRadioWideTalkAround),
       .fill = TalkAroundValue,
       .check = CheckFlag<kTalkAround>,
       .step = StepFlag<kTalkAround>},
      {.id = kAudibleTones,
       .look = Look("AUDIBLE TONES", 23, 5, 13, kEdit, false, 1, 2, shell::prompt::kArrowsToSelect,
                    shell::topic::kRadioWideAudibleTones),
       .fill = AudibleTonesValue,
       .check = CheckFlag<kAudibleTones>,
       .step = StepFlag<kAudibleTones>},
      {.id = kUnmutingType,
       .look = Look("UNMUTING/MUTING TYPE", 24, 41, 6, kEdit, false, 3, 5,
                    shell::prompt::kArrowsToSelect, shell::topic::kRadioWideUnmuting),
       .fill = UnmutingValue,
       .check = CheckUnmuting,
       .step = StepUnmuting},
      {.id = kHomeMode,
       .look = Look("HOME MODE", 29, 41, 7, kEdit, true, 0, 0, shell::prompt::kEnterModeNumber,
                    shell::topic::kRadioWideHomeMode),
       .fill = HomeModeValue,
       .access = ClassTwoOnly,
       .check = CheckHomeMode,
       .step = StepHomeMode},
      {.id = kMtqFlag,
       .look = Look("MTQ", 23, 41, 8, kEdit, false, 1, 2, shell::prompt::kArrowsToSelect,
                    shell::topic::kRadioWideMtq),
       .fill = MtqValue,
       .access = ClassTwoOnly,
       .check = CheckFlag<kMtqFlag>,
       .step = StepFlag<kMtqFlag>},
      {.id = kHornDuration,
       .look = Look("HORN DURATION (seconds)", 28, 41, 9, kEdit, true, 0, 0,
                    shell::prompt::kArrowsToSelect, shell::topic::kRadioWideHorn),
       .fill = HornValue,
       .access = ClassTwoOnly,
       .check = CheckHorn,
       .step = StepHorn},
      {.id = kLightsDuration,
       .look = Look("LIGHTS DURATION (minutes)", 28, 41, 10, kEdit, true, 0, 0,
                    shell::prompt::kArrowsToSelect, shell::topic::kRadioWideLights),
       .fill = LightsValue,
       .access = ClassTwoOnly,
       .check = CheckLights,
       .step = StepLights},
      {.id = kFrControlHead,
       .look = Look("F/R CONTROL HEAD", 23, 41, 11, kEdit, false, 1, 2,
                    shell::prompt::kArrowsToSelect, shell::topic::kRadioWideHeadAndDisplay),
       .fill = FrControlHeadValue,
       .check = CheckFlag<kFrControlHead>,
       .step = StepFlag<kFrControlHead>},
      {.id = kZoneModeDisplay,
       .look = Look("ZONE/MODE DISPLAY", 23, 41, 12, kEdit, false, 1, 2,
                    shell::prompt::kArrowsToSelect, shell::topic::kRadioWideHeadAndDisplay),
       .fill = ZoneModeDisplayValue,
       .access = ClassOneOrTwo,
       .check = CheckFlag<kZoneModeDisplay>,
       .step = StepFlag<kZoneModeDisplay>},
      {.id = kOptionsContHeading,
       .look = Look("OPTIONS (Cont.)", 0, 40, 5, kShown, false, 0, 0,
                    shell::prompt::kArrowsToSelect, shell::topic::kRadioWideModel)},
  }};
  return table;
}

}  // namespace

// The order is fixed by the choice numbers: choice n is element n - 1, and FlagChoice,
// UnmutingValue and CheckUnmuting index the list directly. The leading blanks belong to the words.
// INF and OFF are spelled out again in the number rules and in the shown forms below, so a change
// of wording has to be made in each place.
shell::ChoiceList RadioWideChoices() {
  return {"Disabled", " Enabled", "Std/Std", "And/Std", " And/Or", "INF", "OFF"};
}

void RepairRadioWideOptions(codeplug::CodeplugImage& image) {
  codeplug::RadioWideRecord& r = image.radio_wide;
  const int last = image.personality.decoded_modes - 1;
  // With 16 modes last is 15, so a stored 20 becomes 15. With no modes last is -1, and the inner
  // test gives 0 instead of wrapping round to 65535.
  if (r.home_mode > last) r.home_mode = static_cast<std::uint16_t>(last < 0 ? 0 : last);
  if (r.unmuting_type > 2) r.unmuting_type = 0;
  if (r.horn_duration > 255) r.horn_duration = kDefaultHorn;
  // The limit is in stored units: 255 is 85 minutes, the top that CheckLights accepts. A 0 passes,
  // since it stands for INF.
  if (r.lights_duration > 255) r.lights_duration = kDefaultLights;
}

std::span<const RadioWideRow> RadioWideFieldTable() {
  return Table();
}

// The band is looked at first, because the power character counts only within a band: '6' means 40
// only in the high band and '9' means 30 only in UHF. The low band is 110 whatever the power
// character. Two-digit values carry a leading blank to keep the width at three.
std::string PowerText(std::string_view model_number) {
  const char power = codeplug::PowerCharacter(model_number);
  switch (codeplug::BandCharacter(model_number)) {
    case kLowBand:
      return "110";
    case kHighBand:
      return power == '6' ? " 40" : "100";
    case kUhf:
      return power == '9' ? " 30" : "100";
    default:
      return "100";
  }
}

// The low band has no name of its own here and shows the plain "BAND", like an unknown character.
std::string BandLabel(std::string_view model_number) {
  switch (codeplug::BandCharacter(model_number)) {
    case kHighBand:
      return "HIGH BAND";
    case kUhf:
      return "UHF";
    default:
      return "BAND";
  }
}

// Both limits are in tenths of a MHz, which is why the exception below is written 420.
std::string RangeWindowText(codeplug::RangeCode range_code) {
  const codeplug::RangeWindow window = codeplug::RangeWindowOf(range_code);
  // This screen has always shown the third low-band range as ending at 42.0 MHz.
  const int high = range_code == 3 ? 420 : window.high;
  return TenthsText(window.low) + " - " + TenthsText(high);
}

// The word must stay the one in kTimeOutRule; otherwise CheckTimeOut could not read back the text
// that this function put in the field.
std::string TimeOutText(int seconds) {
  return seconds == 0 ? "OFF" : FormatText("%3d", seconds);
}

// Serves both the horn in seconds and the lights in minutes, so the caller converts the lights
// from stored units first. "INF" must match the word in kHornRule and kLightsRule.
std::string EndlessOrNumberText(int value) {
  return value == 0 ? "INF" : FormatText("%3d", value);
}

std::string HomeModeText(int home_mode) {
  return FormatText("%2d", home_mode + 1);
}

// A flag other than 0 counts as enabled, so a stored 5 still picks the second word and cannot
// index past the pair.
std::string FlagChoice(const shell::ChoiceList& choices, int flag) {
  return choices[static_cast<std::size_t>(kDisabledChoice - 1 + (flag != 0 ? 1 : 0))];
}

}  // namespace zn::editor
