/*
 * Works out the text an arrow key gives in a field of the radio-wide scan options, and turns an
 * edited text into a stored value or refuses it. The step functions leave the image alone; the
 * check functions write to image.radio_wide and hand back the text to show. A stepped text
 * therefore reaches the codeplug only through a check. Both choice templates look up their
 * ChoiceRule by field number and first ask whether the model decides the field. Hangtimes are text
 * in seconds on the screen and whole quarter seconds in the codeplug.
 */
#include "editor/scan_options_checks.h"

#include <cmath>
#include <optional>

#include "codeplug/number_text.h"
#include "editor/editor_screen.h"

namespace zn::editor {
namespace {

// One letter tells the two choices of these fields apart: D or E, O or M, O or S, L or H.
constexpr int kFlagMatchLength = 1;
constexpr int kHangUpBoxMatchLength = 2;  // " CSQ Scan" and "Stop Scan"
constexpr int kQuartersPerSecond = 4;
constexpr int kLongestHangtime = 255;  // quarter seconds: 63.75 s

// A choice field: its two choices from `first`, how many characters a typed text must match, and
// the option it stores.
struct ChoiceRule {
  // Numbered from 1, as in ScanOptionsChoices; the field's range is this choice and the next.
  int first;
  int match_length;
  std::uint8_t codeplug::RadioWideRecord::*option;
};

// The default branch is the rule of kMinimumHoleSize, so a new choice field without its own case
// would write to minimum_hole_size.
constexpr ChoiceRule RuleOf(ScanOptionsField f) {
  using R = codeplug::RadioWideRecord;
  switch (f) {
    case kNonPriorityModes:
      return {kNonPriorityChoice, kFlagMatchLength, &R::non_priority_modes};
    case kPriorityMode:
      return {kPriorityModeChoice, kFlagMatchLength, &R::priority_mode};
    case kPrioritySampleRate:
      return {kSampleRateChoice, kFlagMatchLength, &R::priority_sample_rate};
    case kPriorityAlertTone:
      return {kScanFlagChoice, kFlagMatchLength, &R::priority_alert_tone};
    case kCarrierSquelchScan:
      return {kScanFlagChoice, kFlagMatchLength, &R::carrier_squelch_scan};
    case kHangUpBoxOperation:
      return {kHangUpBoxChoice, kHangUpBoxMatchLength, &R::hang_up_box_operation};
    default:
      return {kScanFlagChoice, kFlagMatchLength, &R::minimum_hole_size};
  }
}

// On a model of class 0 the model decides these two.
bool FollowsTheModel(const ScanOptionsContext& c, ScanOptionsField f) {
  return c.image.radio_wide.model_class == 0 && (f == kNonPriorityModes || f == kPriorityMode);
}

// Looks at the first non-blank character alone and takes a capital D, so "D" is enough; a blank
// text does not count as Disabled.
bool MeansDisabled(std::string_view text) {
  const std::string_view trimmed = codeplug::TrimBlanks(text);
  return !trimmed.empty() && trimmed.front() == 'D';
}

// Seconds in whole quarters from 0 to 63.75, as quarter seconds.
std::optional<int> QuarterSeconds(std::string_view text) {
  const std::optional<double> seconds = codeplug::ReadNumber(text);
  if (!seconds) return std::nullopt;
  // 2.25 gives 9 and is taken; 2.3 gives 9.2 and is refused, and so is 64, which gives 256.
  const double quarters = *seconds * kQuartersPerSecond;
  const double whole = std::round(quarters);
  // The tolerance absorbs floating-point error in the number read, not a real fraction of a
  // quarter.
  if (std::fabs(quarters - whole) > 1e-6 || whole < 0 || whole > kLongestHangtime) {
    return std::nullopt;
  }
  return static_cast<int>(whole);
}

std::string SecondsText(double seconds) {
  return codeplug::FormatText("%8.2f", seconds);
}

}  // namespace

template <ScanOptionsField F>
shell::Stepped StepScanChoice(const ScanOptionsContext& c, std::string_view text, bool up) {
  // The text comes back unchanged, so the arrows have no effect on a field the model decides.
  if (FollowsTheModel(c, F)) return {std::string(text)};
  const int first = RuleOf(F).first;
  return {StepChoice(c.choices, text, first, first + 1, up)};
}

template <ScanOptionsField F>
shell::Checked CheckScanChoice(ScanOptionsContext& c, std::string_view text) {
  if (FollowsTheModel(c, F)) return shell::Refused();
  const ChoiceRule rule = RuleOf(F);
  const int match =
      shell::MatchChoice(text, rule.match_length, c.choices, rule.first, rule.first + 1);
  if (match == 0) return shell::Refused();
  // A match counts from 1 within the field's range, the stored value from 0. For the sample rate
  // (first choice 9) "High" is match 2: 1 is stored, and index 9 - 2 + 2 = 9 of the list is the
  // text shown.
  c.image.radio_wide.*rule.option = static_cast<std::uint8_t>(match - 1);
  shell::Checked checked =
      shell::Accepted(c.choices[static_cast<std::size_t>(rule.first - 2 + match)]);
  if (F == kMinimumHoleSize && match == 2) checked.box = shell::box::kMinimumHoleSizeEnabled;
  return checked;
}

// From "Disabled" Up gives the shortest and Down the longest; from a number Up stops at the
// longest and Down goes a quarter second lower (0.00 is stored as Disabled).
shell::Stepped StepHangtime(const ScanOptionsContext&, std::string_view text, bool up) {
  constexpr double kQuarter = 1.0 / kQuartersPerSecond;
  constexpr double kLongest = static_cast<double>(kLongestHangtime) / kQuartersPerSecond;
  // The word has to be caught before ReadNumber, as it has no number to step from.
  if (MeansDisabled(text)) return {SecondsText(up ? kQuarter : kLongest)};
  const std::optional<double> v = codeplug::ReadNumber(text);
  if (!v) return {std::string(text)};
  // 63.50 becomes 63.75, and 63.75 stays where it is.
  if (up) return {SecondsText(*v < kLongest ? *v + kQuarter : *v)};
  // 0.25 becomes 0.00, which CheckHangtime stores as 0 and shows as "Disabled".
  return {SecondsText(*v - kQuarter)};
}

template <ScanOptionsField F>
shell::Checked CheckHangtime(ScanOptionsContext& c, std::string_view text) {
  // "Disabled" gives an optional that holds 0, which is not the empty one that refuses the text.
  const std::optional<int> quarters = MeansDisabled(text) ? 0 : QuarterSeconds(text);
  if (!quarters) return shell::Refused();
  codeplug::RadioWideRecord& r = c.image.radio_wide;
  (F == kRxHangtime ? r.rx_hangtime : r.tx_hangtime) = static_cast<std::uint16_t>(*quarters);
  return shell::Accepted(HangtimeText(*quarters));
}

template shell::Stepped StepScanChoice<kNonPriorityModes>(const ScanOptionsContext&,
                                                          std::string_view, bool);
template shell::Stepped StepScanChoice<kPriorityMode>(const ScanOptionsContext&, std::string_view,
                                                      bool);
template shell::Stepped StepScanChoice<kPrioritySampleRate>(const ScanOptionsContext&,
                                                            std::string_view, bool);
template shell::Stepped StepScanChoice<kPriorityAlertTone>(const ScanOptionsContext&,
                                                           std::string_view, bool);
template shell::Stepped StepScanChoice<kCarrierSquelchScan>(const ScanOptionsContext&,
                                                            std::string_view, bool);
template shell::Stepped StepScanChoice<kHangUpBoxOperation>(const ScanOptionsContext&,
                                                            std::string_view, bool);
template shell::Stepped StepScanChoice<kMinimumHoleSize>(const ScanOptionsContext&,
                                                         std::string_view, bool);
template shell::Checked CheckScanChoice<kNonPriorityModes>(ScanOptionsContext&, std::string_view);
template shell::Checked CheckScanChoice<kPriorityMode>(ScanOptionsContext&, std::string_view);
template shell::Checked CheckScanChoice<kPrioritySampleRate>(ScanOptionsContext&, std::string_view);
template shell::Checked CheckScanChoice<kPriorityAlertTone>(ScanOptionsContext&, std::string_view);
template shell::Checked CheckScanChoice<kCarrierSquelchScan>(ScanOptionsContext&, std::string_view);
template shell::Checked CheckScanChoice<kHangUpBoxOperation>(ScanOptionsContext&, std::string_view);
template shell::Checked CheckScanChoice<kMinimumHoleSize>(ScanOptionsContext&, std::string_view);
template shell::Checked CheckHangtime<kRxHangtime>(ScanOptionsContext&, std::string_view);
template shell::Checked CheckHangtime<kTxHangtime>(ScanOptionsContext&, std::string_view);

}  // namespace zn::editor
