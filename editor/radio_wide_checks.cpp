#include "editor/radio_wide_checks.h"

#include <array>
#include <optional>

#include "codeplug/number_text.h"
#include "editor/editor_screen.h"
#include "editor/radio_wide_fields.h"

namespace zn::editor {
namespace {

using codeplug::FormatText;

constexpr int kFlagMatchLength = 1;
constexpr int kUnmutingMatchLength = 5;
constexpr int kMostModesWithZoneDisplay = 32;

// A numeric field: what its word means (0), the arrows' step, its largest value, its width.
struct NumberRule {
  RadioWideField field;
  std::string_view word;  // "" when the field has none
  int step;
  int top;
  int width;
};

constexpr std::array<NumberRule, 4> kNumberRules = {{
    {kTimeOutTimer, "OFF", 15, 255, 3},
    {kHomeMode, "", 1, 0, 2},
    {kHornDuration, "INF", 1, 255, 3},
    {kLightsDuration, "INF", 1, 85, 3},
}};

const NumberRule* NumberRuleOf(int n) {
  for (const auto& rule : kNumberRules) {
    if (rule.field == n) return &rule;
  }
  return nullptr;
}

bool IsWord(const NumberRule& rule, std::string_view text) {
  return !rule.word.empty() && codeplug::TrimBlanks(text) == rule.word;
}

std::string StepNumber(const NumberRule& rule, std::string_view text, bool up) {
  const auto number = [&](long v) { return FormatText("%*ld", rule.width, v); };
  if (IsWord(rule, text)) return number(up ? rule.step : rule.top);
  const std::optional<long> v = codeplug::ReadWholeNumber(text);
  if (!v) return std::string(text);
  if (!rule.word.empty()) {
    if (up && *v == rule.top) return std::string(rule.word);
    if (!up && *v == rule.step) return std::string(rule.word);
  }
  return number(up ? *v + rule.step : *v - rule.step);
}

bool IsFlagField(int n) {
  return n == kTalkAround || n == kAudibleTones || n == kMtqFlag || n == kFrControlHead ||
         n == kZoneModeDisplay;
}

std::uint8_t* FlagOf(codeplug::RadioWideRecord& r, int n) {
  switch (n) {
    case kTalkAround:
      return &r.talk_around;
    case kAudibleTones:
      return &r.audible_tones;
    case kMtqFlag:
      return &r.mtq;
    case kFrControlHead:
      return &r.fr_control_head;
    case kZoneModeDisplay:
      return &r.zone_mode_display;
    default:
      return nullptr;
  }
}

// An arrow that would enable an option the codeplug cannot have gives its box instead.
int BoxForEnabling(const codeplug::CodeplugImage& image, int n) {
  const codeplug::RadioWideRecord& r = image.radio_wide;
  if (n == kFrControlHead && image.signalling_type == codeplug::SignallingType::kPulseCode &&
      r.emergency_switch != 0) {
    return kEmergencySwitchBox;
  }
  if (n == kZoneModeDisplay && image.personality.decoded_modes > kMostModesWithZoneDisplay) {
    return kTooManyModesBox;
  }
  return 0;
}

// The number a numeric text stands for: its word is 0, or a whole number within low..high.
std::optional<long> NumberIn(const NumberRule& rule, std::string_view text, long low, long high) {
  if (IsWord(rule, text)) return 0;
  const std::optional<long> v = codeplug::ReadWholeNumber(text);
  if (!v || *v < low || *v > high) return std::nullopt;
  return v;
}

bool CheckNumber(codeplug::CodeplugImage& image, const NumberRule& rule, std::string_view text,
                 std::string& shown) {
  codeplug::RadioWideRecord& r = image.radio_wide;
  const long low = rule.field == kHomeMode ? 1 : 0;
  const long high = rule.field == kHomeMode ? image.personality.decoded_modes : rule.top;
  const std::optional<long> v = NumberIn(rule, text, low, high);
  if (!v) return false;
  const auto value = static_cast<std::uint16_t>(*v);
  switch (rule.field) {
    case kTimeOutTimer:
      r.time_out_timer = value;
      shown = TimeOutText(value);
      break;
    case kHomeMode:
      r.home_mode = static_cast<std::uint16_t>(value - 1);
      shown = HomeModeText(value - 1);
      break;
    case kHornDuration:
      r.horn_duration = value;
      shown = EndlessOrNumberText(value);
      break;
    default:
      r.lights_duration = static_cast<std::uint16_t>(3 * value);
      shown = EndlessOrNumberText(value);
      break;
  }
  return true;
}

}  // namespace

RadioWideStep StepRadioWideField(const codeplug::CodeplugImage& image,
                                 const shell::ChoiceList& choices,
                                 const shell::FieldDescriptor& field, int n, std::string_view text,
                                 bool up) {
  if (const NumberRule* rule = NumberRuleOf(n)) return {StepNumber(*rule, text, up)};
  if (field.first_choice == 0) return {std::string(text)};
  RadioWideStep step{StepChoice(choices, text, field.first_choice, field.last_choice, up)};
  if (IsFlagField(n) && step.text == FlagChoice(choices, 1)) {
    step.box = BoxForEnabling(image, n);
    if (step.box != 0) step.text = FlagChoice(choices, 0);
  }
  return step;
}

bool CheckRadioWideField(codeplug::CodeplugImage& image, const shell::ChoiceList& choices, int n,
                         std::string_view text, std::string& shown) {
  if (const NumberRule* rule = NumberRuleOf(n)) return CheckNumber(image, *rule, text, shown);
  if (IsFlagField(n)) {
    const int match = shell::MatchChoice(text, kFlagMatchLength, choices, 1, 2);
    if (match == 0) return false;
    *FlagOf(image.radio_wide, n) = static_cast<std::uint8_t>(match - 1);
    shown = FlagChoice(choices, match - 1);
    return true;
  }
  if (n == kUnmutingType) {
    const int match = shell::MatchChoice(text, kUnmutingMatchLength, choices, kUnmutingFirstChoice,
                                         kUnmutingFirstChoice + 2);
    if (match == 0) return false;
    image.radio_wide.unmuting_type = static_cast<std::uint8_t>(match - 1);
    shown = choices[static_cast<std::size_t>(kUnmutingFirstChoice - 2 + match)];
    return true;
  }
  return false;
}

}  // namespace zn::editor
