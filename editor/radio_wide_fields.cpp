#include "editor/radio_wide_fields.h"

#include <algorithm>
#include <array>

#include "codeplug/frequency.h"
#include "codeplug/number_text.h"

namespace zn::editor {
namespace {

using codeplug::FormatText;

constexpr int kSelectPrompt = 8;
constexpr int kModeNumberPrompt = 31;
constexpr int kModelTopic = 4200;
constexpr std::uint16_t kDefaultHorn = 3;
constexpr std::uint16_t kDefaultLights = 15;  // 5 minutes
constexpr int kLowBand = '4';
constexpr int kHighBand = '7';
constexpr int kUhf = '8';

struct FieldTemplate {
  RadioWideField number;
  std::string_view label;
  int pad;  // 0: the label as it stands
  int column;
  int row;
  int access;
  bool typing;
  int first_choice;
  int last_choice;
  int prompt;
  int help_topic;
};

// Fields 2 and 3 take their labels from the model number when the fields are filled.
constexpr std::array<FieldTemplate, kRadioWideFieldCount> kFieldTemplates = {{
    {kModelInformation, "MODEL INFORMATION", 0, 4, 5, 1, false, 0, 0, kSelectPrompt, kModelTopic},
    {kModelPower, "", 26, 5, 6, 1, false, 0, 0, kSelectPrompt, kModelTopic},
    {kModelBand, "", 14, 5, 7, 1, false, 0, 0, kSelectPrompt, kModelTopic},
    {kModelModes, "MODES", 29, 5, 8, 1, false, 0, 0, kSelectPrompt, kModelTopic},
    {kOptionsHeading, "OPTIONS", 0, 4, 10, 1, false, 0, 0, kSelectPrompt, kModelTopic},
    {kTimeOutTimer, "TIME OUT TIMER (seconds)", 28, 5, 11, 0, true, 0, 0, kSelectPrompt, 4203},
    {kTalkAround, "TALK AROUND", 23, 5, 12, 0, false, 1, 2, kSelectPrompt, 4204},
    {kAudibleTones, "AUDIBLE TONES", 23, 5, 13, 0, false, 1, 2, kSelectPrompt, 4205},
    {kUnmutingType, "UNMUTING/MUTING TYPE", 24, 41, 6, 0, false, 3, 5, kSelectPrompt, 4206},
    {kHomeMode, "HOME MODE", 29, 41, 7, 0, true, 0, 0, kModeNumberPrompt, 4214},
    {kMtqFlag, "MTQ", 23, 41, 8, 0, false, 1, 2, kSelectPrompt, 4215},
    {kHornDuration, "HORN DURATION (seconds)", 28, 41, 9, 0, true, 0, 0, kSelectPrompt, 4217},
    {kLightsDuration, "LIGHTS DURATION (minutes)", 28, 41, 10, 0, true, 0, 0, kSelectPrompt, 4218},
    {kFrControlHead, "F/R CONTROL HEAD", 23, 41, 11, 0, false, 1, 2, kSelectPrompt, 4219},
    {kZoneModeDisplay, "ZONE/MODE DISPLAY", 23, 41, 12, 0, false, 1, 2, kSelectPrompt, 4219},
    {kOptionsContHeading, "OPTIONS (Cont.)", 0, 40, 5, 1, false, 0, 0, kSelectPrompt, kModelTopic},
}};

shell::FieldDescriptor MakeField(const FieldTemplate& field, std::string_view label) {
  shell::FieldDescriptor f;
  f.label = field.pad > 0 ? shell::PadLabel(label, static_cast<std::size_t>(field.pad))
                          : std::string(label);
  f.column = field.column;
  f.row = field.row;
  f.access = field.access;
  f.upper_case = true;
  f.typing = field.typing;
  f.first_choice = field.first_choice;
  f.last_choice = field.last_choice;
  f.layout = shell::kValueAfterLabel;
  f.prompt = field.prompt;
  f.help_topic = field.help_topic;
  return f;
}

std::string TenthsText(int tenths) {
  return FormatText("%03d.%d", tenths / 10, tenths % 10);
}

std::string ValueOf(RadioWideField n, const codeplug::CodeplugImage& image,
                    const shell::ChoiceList& choices) {
  const codeplug::RadioWideRecord& r = image.radio_wide;
  switch (n) {
    case kModelPower:
      return PowerText(image.personality.model_number);
    case kModelBand:
      return RangeWindowText(r.range_code);
    case kModelModes:
      return FormatText("%2d", image.personality.decoded_modes);
    case kTimeOutTimer:
      return TimeOutText(r.time_out_timer);
    case kTalkAround:
      return FlagChoice(choices, r.talk_around);
    case kAudibleTones:
      return FlagChoice(choices, r.audible_tones);
    case kUnmutingType:
      return choices[static_cast<std::size_t>(kUnmutingFirstChoice - 1 +
                                              std::min<int>(r.unmuting_type, 2))];
    case kHomeMode:
      return HomeModeText(r.home_mode);
    case kMtqFlag:
      return FlagChoice(choices, r.mtq);
    case kHornDuration:
      return EndlessOrNumberText(r.horn_duration);
    case kLightsDuration:
      return EndlessOrNumberText(r.lights_duration / 3);
    case kFrControlHead:
      return FlagChoice(choices, r.fr_control_head);
    case kZoneModeDisplay:
      return FlagChoice(choices, r.zone_mode_display);
    default:
      return "";  // the headings show no value
  }
}

int AccessOf(const FieldTemplate& field, int model_class) {
  switch (field.number) {
    case kHomeMode:
    case kMtqFlag:
    case kHornDuration:
    case kLightsDuration:
      return model_class == 2 ? field.access : shell::kFieldHidden;
    case kZoneModeDisplay:
      return model_class == 1 || model_class == 2 ? field.access : shell::kFieldHidden;
    default:
      return field.access;
  }
}

}  // namespace

shell::ChoiceList RadioWideChoices() {
  return {"Disabled", " Enabled", "Std/Std", "And/Std", " And/Or", "INF", "OFF"};
}

void RepairRadioWideOptions(codeplug::CodeplugImage& image) {
  codeplug::RadioWideRecord& r = image.radio_wide;
  const int last = image.personality.decoded_modes - 1;
  if (r.home_mode > last) r.home_mode = static_cast<std::uint16_t>(last < 0 ? 0 : last);
  if (r.unmuting_type > 2) r.unmuting_type = 0;
  if (r.horn_duration > 255) r.horn_duration = kDefaultHorn;
  if (r.lights_duration > 255) r.lights_duration = kDefaultLights;
}

shell::FieldList RadioWideFields(const codeplug::CodeplugImage& image,
                                 const shell::ChoiceList& choices) {
  const std::string& model = image.personality.model_number;
  shell::FieldList fields;
  fields.reserve(kRadioWideFieldCount);
  for (const FieldTemplate& field : kFieldTemplates) {
    std::string_view label = field.label;
    const std::string model_label = model.substr(0, 12);
    const std::string band_label = BandLabel(model);
    if (field.number == kModelPower) label = model_label;
    if (field.number == kModelBand) label = band_label;
    shell::FieldDescriptor f = MakeField(field, label);
    f.access = AccessOf(field, image.radio_wide.model_class);
    f.value = ValueOf(field.number, image, choices);
    fields.push_back(std::move(f));
  }
  return fields;
}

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

std::string RangeWindowText(codeplug::RangeCode range_code) {
  const codeplug::RangeWindow window = codeplug::RangeWindowOf(range_code);
  // This screen has always shown the third low-band range as ending at 42.0 MHz.
  const int high = range_code == 3 ? 420 : window.high;
  return TenthsText(window.low) + " - " + TenthsText(high);
}

std::string TimeOutText(int seconds) {
  return seconds == 0 ? "OFF" : FormatText("%3d", seconds);
}

std::string EndlessOrNumberText(int value) {
  return value == 0 ? "INF" : FormatText("%3d", value);
}

std::string HomeModeText(int home_mode) {
  return FormatText("%2d", home_mode + 1);
}

std::string FlagChoice(const shell::ChoiceList& choices, int flag) {
  return choices[static_cast<std::size_t>(kDisabledChoice - 1 + (flag != 0 ? 1 : 0))];
}

}  // namespace zn::editor
