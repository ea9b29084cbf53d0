/*
 * Turns the text of a single-tone field into its next value on Up or Down, and into a stored code
 * when the field is checked. Stepping only produces new text; the settings in the image change in
 * the Check functions, which test the range and the step, store a small code and return the text
 * rebuilt from that code. Codes count steps, with special values for the words: 255 for TST, and 0
 * for OFF and NO TONE. Text that cannot be read is left as it is by stepping and refused by a
 * check.
 */
#include "editor/single_tone_checks.h"

#include <cmath>
#include <optional>

#include "codeplug/number_text.h"
#include "editor/signalling_edit.h"

namespace zn::editor {
namespace {

using codeplug::FormatText;
using codeplug::TrimBlanks;

constexpr int kMatchLength = 3;
constexpr double kDurationStep = 0.5;
constexpr double kLongestDuration = 8.0;
constexpr double kPretimeStep = 0.25;
constexpr double kLongestPretime = 4.0;
constexpr long kLowestToneHz = 900;
constexpr long kHighestToneHz = 3000;
constexpr long kToneStepHz = 25;
constexpr std::string_view kNoTone = "NO TONE";

// Lets a number read from text count as the end of a range despite a tiny rounding difference.
bool Near(double a, double b) {
  return std::fabs(a - b) < 1e-6;
}

std::string Seconds(double v) {
  return FormatText("%3.1f", v);
}
std::string Quarters(double v) {
  return FormatText("%4.2f", v);
}
std::string Hz(long v) {
  return FormatText("%7ld", v);
}

// A stepped number with a word at both ends of its range: Up from the word is the lowest value,
// Down from it the highest, and stepping past either end gives the word.
struct WordRange {
  std::string_view word;  // as it is compared (trimmed)
  std::string shown;      // as it is shown
  double lowest;
  double highest;
  double step;
  std::string (*format)(double);
};

// The word closes the ring: for the duration, Up goes 7.5, 8.0, TST, 0.5 and Down runs the other
// way. A number between steps stays between them, so 0.7 goes up to 1.2, which the field check
// then refuses.
shell::Stepped StepWithWord(const WordRange& r, std::string_view text, bool up) {
  if (TrimBlanks(text) == r.word) return {r.format(up ? r.lowest : r.highest)};
  const std::optional<double> v = codeplug::ReadNumber(text);
  if (!v) return {std::string(text)};
  if (up && Near(*v, r.highest)) return {r.shown};
  if (!up && Near(*v, r.lowest)) return {r.shown};
  return {r.format(up ? *v + r.step : *v - r.step)};
}

std::string SecondsOf(double v) {
  return Seconds(v);
}
std::string QuartersOf(double v) {
  return Quarters(v);
}
// Adapts the whole-number form to the double that WordRange works in; rounding keeps a tone from
// losing 1 Hz to truncation.
std::string HzOf(double v) {
  return Hz(std::lround(v));
}

const WordRange kDurationRange{"TST",         "TST",    kDurationStep, kLongestDuration,
                               kDurationStep, SecondsOf};
// The shown word carries a leading blank to fill the four characters of a pretime such as 0.25,
// while the compared word has none because the field text is trimmed first.
const WordRange kPretimeRange{"OFF",           " OFF",       kPretimeStep,
                              kLongestPretime, kPretimeStep, QuartersOf};
const WordRange kOtherToneRange{kNoTone,        std::string(kNoTone), kLowestToneHz,
                                kHighestToneHz, kToneStepHz,          HzOf};

// Any field other than the talk inhibit tone gives the tone display flag, so pass only these two.
std::uint8_t& FlagOf(codeplug::SingleToneSettings& s, SingleToneField f) {
  return f == kTalkInhibitTone ? s.talk_inhibit_alert_tone : s.tone_display;
}

}  // namespace

shell::Stepped StepDuration(const SingleToneContext&, std::string_view text, bool up) {
  return StepWithWord(kDurationRange, text, up);
}

shell::Stepped StepPretime(const SingleToneContext&, std::string_view text, bool up) {
  return StepWithWord(kPretimeRange, text, up);
}

// Tone 1 has no word: it wraps from one end of its range to the other.
shell::Stepped StepFirstTone(const SingleToneContext&, std::string_view text, bool up) {
  // Up from 3000 gives 900 and Down from 900 gives 3000.
  const std::optional<long> v = codeplug::ReadWholeNumber(text);
  if (!v) return {std::string(text)};
  if (up && *v == kHighestToneHz) return {Hz(kLowestToneHz)};
  if (!up && *v == kLowestToneHz) return {Hz(kHighestToneHz)};
  return {Hz(up ? *v + kToneStepHz : *v - kToneStepHz)};
}

shell::Stepped StepOtherTone(const SingleToneContext&, std::string_view text, bool up) {
  // The shared stepping reads numbers as doubles, so text that is neither the word nor a whole
  // number is turned back here first.
  if (TrimBlanks(text) != kNoTone && !codeplug::ReadWholeNumber(text)) return {std::string(text)};
  return StepWithWord(kOtherToneRange, text, up);
}

// The code is the number of half seconds: 0.5 is 1, 2.0 is 4 and 8.0 is 16. TST skips the range
// test and stores 255, which no number of seconds can reach.
shell::Checked CheckDuration(SingleToneContext& c, std::string_view text) {
  std::uint16_t code = kTestDuration;
  if (text != "TST") {
    const std::optional<double> v = codeplug::ReadNumber(text);
    if (!v || *v < kDurationStep - 1e-6 || *v > kLongestDuration + 1e-6 ||
        !IsMultipleOf(*v, kDurationStep)) {
      return shell::Refused();
    }
    code = static_cast<std::uint16_t>(std::lround(*v / kDurationStep));
  }
  c.image.radio_wide.single_tone.duration = code;
  return shell::Accepted(DurationText(code));
}

// The code is the number of quarter seconds, so 0.75 is 3 and 4.00 is 16. A typed 0 is accepted
// too: it gives code 0 and comes back as OFF.
shell::Checked CheckPretime(SingleToneContext& c, std::string_view text) {
  std::uint16_t code = 0;
  if (text != " OFF" && text != "OFF ") {
    const std::optional<double> v = codeplug::ReadNumber(text);
    if (!v || *v < -1e-6 || *v > kLongestPretime + 1e-6 || !IsMultipleOf(*v, kPretimeStep)) {
      return shell::Refused();
    }
    code = static_cast<std::uint16_t>(std::lround(*v / kPretimeStep));
  }
  c.image.radio_wide.single_tone.pretime = code;
  return shell::Accepted(PretimeText(code));
}

template <SingleToneField F>
shell::Stepped StepToneFlag(const SingleToneContext& c, std::string_view text, bool up) {
  return StepWithin(c.choices, text, 1, 2, up);
}

// The position among choices 1 and 2 is itself the flag: Disabled stores 0 and Enabled stores 1.
template <SingleToneField F>
shell::Checked CheckToneFlag(SingleToneContext& c, std::string_view text) {
  const std::optional<int> position = ChoicePosition(text, kMatchLength, c.choices, 1, 2);
  if (!position) return shell::Refused();
  FlagOf(c.image.radio_wide.single_tone, F) = static_cast<std::uint8_t>(*position);
  return shell::Accepted(ChoiceText(c.choices, 1 + *position));
}

// Codes start at 1 so that 0 is free for NO TONE: 900 Hz is 1, 1000 Hz is (1000 - 900) / 25 + 1 =
// 5, and 3000 Hz is 85. For tone 1 the word is not let through; it goes on to be read as a number
// like any other text.
template <int K>
shell::Checked CheckTone(SingleToneContext& c, std::string_view text) {
  std::uint16_t code = 0;
  if (K == 1 || text != kNoTone) {
    const std::optional<long> f = codeplug::ReadWholeNumber(text);
    if (!f || *f < kLowestToneHz || *f > kHighestToneHz || (*f - kLowestToneHz) % kToneStepHz) {
      return shell::Refused();
    }
    code = static_cast<std::uint16_t>((*f - kLowestToneHz) / kToneStepHz + 1);
  }
  c.image.radio_wide.single_tone.tones[K - 1] = code;
  return shell::Accepted(ToneText(code));
}

// The template bodies are in this file while the field table that points to them is in another, so
// each version used there must be instantiated here. A further tone or flag field without its line
// would fail to link.
template shell::Stepped StepToneFlag<kTalkInhibitTone>(const SingleToneContext&, std::string_view,
                                                       bool);
template shell::Stepped StepToneFlag<kToneDisplay>(const SingleToneContext&, std::string_view,
                                                   bool);
template shell::Checked CheckToneFlag<kTalkInhibitTone>(SingleToneContext&, std::string_view);
template shell::Checked CheckToneFlag<kToneDisplay>(SingleToneContext&, std::string_view);
template shell::Checked CheckTone<1>(SingleToneContext&, std::string_view);
template shell::Checked CheckTone<2>(SingleToneContext&, std::string_view);
template shell::Checked CheckTone<3>(SingleToneContext&, std::string_view);
template shell::Checked CheckTone<4>(SingleToneContext&, std::string_view);
template shell::Checked CheckTone<5>(SingleToneContext&, std::string_view);
template shell::Checked CheckTone<6>(SingleToneContext&, std::string_view);
template shell::Checked CheckTone<7>(SingleToneContext&, std::string_view);
template shell::Checked CheckTone<8>(SingleToneContext&, std::string_view);
template shell::Checked CheckTone<9>(SingleToneContext&, std::string_view);

}  // namespace zn::editor
