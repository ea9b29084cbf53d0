/*
 * Turns the texts of the radio-wide fields into stored codeplug values. A Step function only
 * proposes the next text for an arrow key; a Check function reads a text and either refuses it or
 * writes the value into image.radio_wide and answers with its shown form. The numeric fields share
 * StepNumber and NumberIn, each steered by its NumberRule, and the flags share two templates that
 * take the field as their argument. Nothing is kept here between calls: the state is the image and
 * the choice list in the context.
 */
#include "editor/radio_wide_checks.h"

#include <optional>

#include "codeplug/number_text.h"
#include "editor/editor_screen.h"

namespace zn::editor {
namespace {

using codeplug::FormatText;

constexpr int kFlagMatchLength = 1;
constexpr int kUnmutingMatchLength = 5;
// 32 modes still allow the zone/mode display; 33 bring up the box.
constexpr int kMostModesWithZoneDisplay = 32;

// A numeric option: the word that means 0 ("" when it has none), the arrows' step, its largest
// value and its width.
struct NumberRule {
  std::string_view word;
  int step;
  int top;
  int width;
};

constexpr NumberRule kTimeOutRule{.word = "OFF", .step = 15, .top = 255, .width = 3};
// Without a word, top is not read: StepNumber uses it only beside a word, and CheckHomeMode takes
// its limit from the number of decoded modes.
constexpr NumberRule kHomeModeRule{.word = "", .step = 1, .top = 0, .width = 2};
constexpr NumberRule kHornRule{.word = "INF", .step = 1, .top = 255, .width = 3};
// 85 minutes is the most that fits, because CheckLights stores three units a minute and 3 * 85 =
// 255.
constexpr NumberRule kLightsRule{.word = "INF", .step = 1, .top = 85, .width = 3};

// The test for an empty word comes first; without it a blank home mode text would count as the
// word and be read as 0.
bool IsWord(const NumberRule& rule, std::string_view text) {
  return !rule.word.empty() && codeplug::TrimBlanks(text) == rule.word;
}

// With a word the values form a ring with the word between top and the first step. For the
// time-out timer, Up goes OFF, 15, 30 and so on to 255 and back to OFF, and Down runs the other
// way. A text that is neither the word nor a number comes back unchanged. The sum is not held to
// the range here; NumberIn does that when the field is checked.
shell::Stepped StepNumber(const NumberRule& rule, std::string_view text, bool up) {
  const auto number = [&](long v) { return FormatText("%*ld", rule.width, v); };
  if (IsWord(rule, text)) return {number(up ? rule.step : rule.top)};
  const std::optional<long> v = codeplug::ReadWholeNumber(text);
  if (!v) return {std::string(text)};
  if (!rule.word.empty()) {
    if (up && *v == rule.top) return {std::string(rule.word)};
    if (!up && *v == rule.step) return {std::string(rule.word)};
  }
  return {number(up ? *v + rule.step : *v - rule.step)};
}

// The number a numeric text stands for: its word is 0, or a whole number within low..high.
std::optional<std::uint16_t> NumberIn(const NumberRule& rule, std::string_view text, long low,
                                      long high) {
  // The word gives 0 whatever low is, so low and high bind only typed numbers.
  if (IsWord(rule, text)) return 0;
  const std::optional<long> v = codeplug::ReadWholeNumber(text);
  if (!v || *v < low || *v > high) return std::nullopt;
  return static_cast<std::uint16_t>(*v);
}

// The default case stands for kZoneModeDisplay, so a new flag field needs its own case here or it
// would share that byte.
std::uint8_t& FlagOf(codeplug::RadioWideRecord& r, RadioWideField f) {
  switch (f) {
    case kTalkAround:
      return r.talk_around;
    case kAudibleTones:
      return r.audible_tones;
    case kMtqFlag:
      return r.mtq;
    case kFrControlHead:
      return r.fr_control_head;
    default:
      return r.zone_mode_display;
  }
}

// An option the codeplug cannot have enabled: the box that says why, 0 when it can.
std::optional<shell::Box> BoxForEnabling(const codeplug::CodeplugImage& image, RadioWideField f) {
  const codeplug::RadioWideRecord& r = image.radio_wide;
  // The emergency switch counts only under pulse-code signalling; with another type its stored
  // value does not stop the control head from being enabled.
  if (f == kFrControlHead && image.signalling_type == codeplug::SignallingType::kPulseCode &&
      r.emergency_switch != 0) {
    return shell::box::kEmergencySwitchEnabled;
  }
  if (f == kZoneModeDisplay && image.personality.decoded_modes > kMostModesWithZoneDisplay) {
    return shell::box::kMoreThan32Modes;
  }
  return std::nullopt;
}

}  // namespace

shell::Stepped StepTimeOut(const RadioWideContext&, std::string_view text, bool up) {
  return StepNumber(kTimeOutRule, text, up);
}
shell::Stepped StepHomeMode(const RadioWideContext&, std::string_view text, bool up) {
  return StepNumber(kHomeModeRule, text, up);
}
shell::Stepped StepHorn(const RadioWideContext&, std::string_view text, bool up) {
  return StepNumber(kHornRule, text, up);
}
shell::Stepped StepLights(const RadioWideContext&, std::string_view text, bool up) {
  return StepNumber(kLightsRule, text, up);
}

// The step of 15 binds only the arrows: a typed 20 is stored as 20.
shell::Checked CheckTimeOut(RadioWideContext& c, std::string_view text) {
  const auto v = NumberIn(kTimeOutRule, text, 0, kTimeOutRule.top);
  if (!v) return shell::Refused();
  c.image.radio_wide.time_out_timer = *v;
  return shell::Accepted(TimeOutText(*v));
}

shell::Checked CheckHomeMode(RadioWideContext& c, std::string_view text) {
  const auto v = NumberIn(kHomeModeRule, text, 1, c.image.personality.decoded_modes);
  if (!v) return shell::Refused();
  // Modes are shown from 1 and stored from 0: a typed 5 is stored as 4, and HomeModeText adds the
  // 1 back.
  c.image.radio_wide.home_mode = static_cast<std::uint16_t>(*v - 1);
  return shell::Accepted(HomeModeText(*v - 1));
}

shell::Checked CheckHorn(RadioWideContext& c, std::string_view text) {
  const auto v = NumberIn(kHornRule, text, 0, kHornRule.top);
  if (!v) return shell::Refused();
  c.image.radio_wide.horn_duration = *v;
  return shell::Accepted(EndlessOrNumberText(*v));
}

// Lights are kept in units of 20 seconds and shown in minutes.
shell::Checked CheckLights(RadioWideContext& c, std::string_view text) {
  const auto v = NumberIn(kLightsRule, text, 0, kLightsRule.top);
  if (!v) return shell::Refused();
  // 5 minutes becomes 15 units. The text below is made from the minutes entered, not from the
  // stored units.
  c.image.radio_wide.lights_duration = static_cast<std::uint16_t>(3 * *v);
  return shell::Accepted(EndlessOrNumberText(*v));
}

template <RadioWideField F>
shell::Stepped StepFlag(const RadioWideContext& c, std::string_view text, bool up) {
  shell::Stepped step{StepChoice(c.choices, text, 1, 2, up)};
  // The comparison is with the whole choice word, leading blank included, so it must come from the
  // same list that StepChoice used.
  if (step.text == FlagChoice(c.choices, 1)) {
    step.box = BoxForEnabling(c.image, F);
    if (step.box) step.text = FlagChoice(c.choices, 0);
  }
  return step;
}

template <RadioWideField F>
shell::Checked CheckFlag(RadioWideContext& c, std::string_view text) {
  const int match = shell::MatchChoice(text, kFlagMatchLength, c.choices, 1, 2);
  if (match == 0) return shell::Refused();
  FlagOf(c.image.radio_wide, F) = static_cast<std::uint8_t>(match - 1);
  return shell::Accepted(FlagChoice(c.choices, match - 1));
}

// The templates are defined in this file but used by the table in radio_wide_fields.cpp, so each
// flag field needs both of its instantiations here or the program does not link.
template shell::Stepped StepFlag<kTalkAround>(const RadioWideContext&, std::string_view, bool);
template shell::Stepped StepFlag<kAudibleTones>(const RadioWideContext&, std::string_view, bool);
template shell::Stepped StepFlag<kMtqFlag>(const RadioWideContext&, std::string_view, bool);
template shell::Stepped StepFlag<kFrControlHead>(const RadioWideContext&, std::string_view, bool);
template shell::Stepped StepFlag<kZoneModeDisplay>(const RadioWideContext&, std::string_view, bool);
template shell::Checked CheckFlag<kTalkAround>(RadioWideContext&, std::string_view);
template shell::Checked CheckFlag<kAudibleTones>(RadioWideContext&, std::string_view);
template shell::Checked CheckFlag<kMtqFlag>(RadioWideContext&, std::string_view);
template shell::Checked CheckFlag<kFrControlHead>(RadioWideContext&, std::string_view);
template shell::Checked CheckFlag<kZoneModeDisplay>(RadioWideContext&, std::string_view);

shell::Stepped StepUnmuting(const RadioWideContext& c, std::string_view text, bool up) {
  return {StepChoice(c.choices, text, kUnmutingFirstChoice, kUnmutingFirstChoice + 2, up)};
}

shell::Checked CheckUnmuting(RadioWideContext& c, std::string_view text) {
  const int match = shell::MatchChoice(text, kUnmutingMatchLength, c.choices, kUnmutingFirstChoice,
                                       kUnmutingFirstChoice + 2);
  if (match == 0) return shell::Refused();
  c.image.radio_wide.unmuting_type = static_cast<std::uint8_t>(match - 1);
  // match counts from 1 within the three unmuting words, while the list is indexed from 0 over all
  // words: match 3 stores type 2 and shows index 3 - 2 + 3 = 4, " And/Or".
  return shell::Accepted(c.choices[static_cast<std::size_t>(kUnmutingFirstChoice - 2 + match)]);
}

}  // namespace zn::editor
