/*
 * Moves the PAGE TONE settings between edited text and stored codes. The step functions work out
 * the text that Up or Down gives and store nothing; the check functions read the text, refuse a
 * bad one before a setting is written, and otherwise write the code to image.radio_wide.page_tone.
 * Choice fields share one pair of templates, with RangeOf giving their place in the choice list
 * and Store the setting they write. Call type and tone acknowledge answer with a refill, because
 * other fields come and go with them.
 */
#include "editor/page_tone_checks.h"

#include <cmath>
#include <optional>

#include "codeplug/number_text.h"
#include "editor/signalling_edit.h"

namespace zn::editor {
namespace {

using codeplug::FormatText;

// Three non-blank characters are the least that tell the unmute texts apart: "TQ Or ID" gives TQO
// and "TQ And ID" gives TQA.
constexpr int kMatchLength = 3;
constexpr int kWholeChoice = 17;  // the call formats differ only in their later characters
constexpr double kLowestToneHz = 288.0;
constexpr double kHighestToneHz = 2470.0;
constexpr double kAckDurationStep = 0.5;
constexpr double kLongestAck = 3.5;
constexpr long kLowestAckHz = 500;
constexpr long kHighestAckHz = 1500;
constexpr long kAckHzStep = 100;
constexpr double kPretimeStep = 0.1;
constexpr double kLongestPretime = 2.0;
constexpr double kPretimeCodesPerSecond = 62.5;
constexpr double kSlack = 1e-6;

// Decimals such as 0.1 have no exact binary form, so the end of a range is recognised with a
// little slack rather than with ==.
bool Near(double a, double b) {
  return std::fabs(a - b) < kSlack;
}
bool Within(double v, double low, double high) {
  return v > low - kSlack && v < high + kSlack;
}

struct Range {
  int first;
  int last;
  int match_length;
};

constexpr Range RangeOf(PageToneField f) {
  switch (f) {
    case kCallFormat:
      return {kCallFormatChoice, kCallFormatChoice + 7, kWholeChoice};
    case kCallType:
      return {kCallTypeChoice, kCallTypeChoice + 1, kMatchLength};
    case kPageUnmute:
      return {kPageUnmuteChoice, kPageUnmuteChoice + 1, kMatchLength};
    default:
      // The flags: qualify message, tone acknowledge, channel sense and ack strip. A new flag
      // field needs no case here, but it does need one in Store, whose default drops the value.
      return {kPageFlagChoice, kPageFlagChoice + 1, kMatchLength};
  }
}

// Call type and tone acknowledge show or hide other fields.
constexpr bool ChangesWhatIsShown(PageToneField f) {
  return f == kCallType || f == kToneAcknowledge;
}

void Store(codeplug::PageToneSettings& s, PageToneField f, int position) {
  const auto flag = static_cast<std::uint8_t>(position);
  switch (f) {
    case kCallFormat:
      s.call_format = static_cast<std::uint16_t>(position);
      break;
    case kCallType:
      s.call_type = flag;
      break;
    case kPageUnmute:
      s.unmute_condition = flag;
      break;
    case kQualifyMessage:
      s.qualify_message = flag;
      break;
    case kToneAcknowledge:
      s.tone_acknowledge = flag;
      break;
    case kChannelSense:
      s.channel_sense = flag;
      break;
    case kAckStrip:
      s.ack_strip = flag;
      break;
    default:
      break;
  }
}

std::uint16_t& ToneOf(codeplug::PageToneSettings& s, PageToneField f) {
  return f == kToneA ? s.tone_a : f == kToneB ? s.tone_b : s.tone_c;
}

// Up past the top gives the bottom and Down past the bottom the top.
double Cycle(double v, double step, double low, double high, bool up) {
  // Only the end value itself wraps: with the 0.5 s step, 3.5 Up gives 0.0 and 0.0 Down gives 3.5.
  // Other values move one step without clamping, and the field check judges the result.
  if (up) return Near(v, high) ? low : v + step;
  return Near(v, low) ? high : v - step;
}

}  // namespace

template <PageToneField F>
shell::Checked CheckPageTone(PageToneContext& c, std::string_view text) {
  const std::optional<double> hz = codeplug::ReadNumber(text);
  if (!hz) return shell::Refused();
  std::uint16_t word = 0;
  // For tone C a 0 skips the range test and is stored as word 0, which is no valid tone word, so
  // PageToneText shows it as 0.0. For tones A and B a 0 is refused as out of range.
  if (F != kToneC || *hz != 0.0) {
    if (!Within(*hz, kLowestToneHz, kHighestToneHz)) return shell::Refused();
    word = codeplug::PageToneWordOfHz(*hz);
  }
  ToneOf(c.image.radio_wide.page_tone, F) = word;
  return shell::Accepted(FormatText("%6.1f", *hz));
}

template <PageToneField F>
shell::Stepped StepPageChoice(const PageToneContext& c, std::string_view text, bool up) {
  constexpr Range range = RangeOf(F);
  return StepWithin(c.choices, text, range.first, range.last, up);
}

template <PageToneField F>
shell::Checked CheckPageChoice(PageToneContext& c, std::string_view text) {
  constexpr Range range = RangeOf(F);
  const std::optional<int> position =
      ChoicePosition(text, range.match_length, c.choices, range.first, range.last);
  if (!position) return shell::Refused();
  // The position counts from 0 within the field's own group: "   SelCall" is choice 12 and its
  // group starts at 11, so call_type becomes 1.
  Store(c.image.radio_wide.page_tone, F, *position);
  if (ChangesWhatIsShown(F)) return shell::Refilled();
  return shell::Accepted(ChoiceText(c.choices, range.first + *position));
}

shell::Stepped StepAckDuration(const PageToneContext&, std::string_view text, bool up) {
  const std::optional<double> v = codeplug::ReadNumber(text);
  if (!v) return {std::string(text)};
  return {FormatText("%3.1f", Cycle(*v, kAckDurationStep, 0.0, kLongestAck, up))};
}

shell::Stepped StepAckFrequency(const PageToneContext&, std::string_view text, bool up) {
  const std::optional<long> v = codeplug::ReadWholeNumber(text);
  if (!v) return {std::string(text)};
  const double next = Cycle(static_cast<double>(*v), kAckHzStep, kLowestAckHz, kHighestAckHz, up);
  return {FormatText("%4ld", std::lround(next))};
}

shell::Stepped StepAckPretime(const PageToneContext&, std::string_view text, bool up) {
  const std::optional<double> v = codeplug::ReadNumber(text);
  if (!v) return {std::string(text)};
  return {FormatText("%3.1f", Cycle(*v, kPretimeStep, 0.0, kLongestPretime, up))};
}

shell::Checked CheckAckDuration(PageToneContext& c, std::string_view text) {
  const std::optional<double> v = codeplug::ReadNumber(text);
  if (!v || !Within(*v, 0.0, kLongestAck) || !IsMultipleOf(*v, kAckDurationStep)) {
    return shell::Refused();
  }
  const auto code = static_cast<std::uint16_t>(std::lround(*v / kAckDurationStep));
  c.image.radio_wide.page_tone.ack_duration = code;
  return shell::Accepted(AckDurationText(code));
}

shell::Checked CheckAckFrequency(PageToneContext& c, std::string_view text) {
  const std::optional<long> f = codeplug::ReadWholeNumber(text);
  // The remainder is taken from the lowest frequency: 900 Hz is 400 above it and gives code 4,
  // while 850 leaves 50 and is refused.
  if (!f || *f < kLowestAckHz || *f > kHighestAckHz || (*f - kLowestAckHz) % kAckHzStep != 0) {
    return shell::Refused();
  }
  const auto code = static_cast<std::uint16_t>((*f - kLowestAckHz) / kAckHzStep);
  c.image.radio_wide.page_tone.ack_frequency = code;
  return shell::Accepted(AckFrequencyText(code));
}

shell::Checked CheckAckPretime(PageToneContext& c, std::string_view text) {
  const std::optional<double> v = codeplug::ReadNumber(text);
  if (!v || !Within(*v, 0.0, kLongestPretime)) return shell::Refused();
  // A tenth of a second is seldom a whole number of codes: 0.1 s is 6.25, stored as 6, which is
  // 0.096 s and shows as 0.1 again. Rounding shifts the time by at most 0.008 s, too little to
  // alter a typed tenth.
  const auto code = static_cast<std::uint16_t>(std::lround(*v * kPretimeCodesPerSecond));
  c.image.radio_wide.page_tone.ack_pretime = code;
  return shell::Accepted(AckPretimeText(code));
}

std::string AckDurationText(int code) {
  return FormatText("%3.1f", code * kAckDurationStep);
}
std::string AckFrequencyText(int code) {
  return FormatText("%4ld", kLowestAckHz + kAckHzStep * code);
}
std::string AckPretimeText(int code) {
  return FormatText("%3.1f", code / kPretimeCodesPerSecond);
}

// The header only declares the templates, so the field table links against these instantiations. A
// templated field added to the table needs its line here as well.
template shell::Checked CheckPageTone<kToneA>(PageToneContext&, std::string_view);
template shell::Checked CheckPageTone<kToneB>(PageToneContext&, std::string_view);
template shell::Checked CheckPageTone<kToneC>(PageToneContext&, std::string_view);
#define ZN_PAGE_CHOICE(F)                                                                    \
  template shell::Stepped StepPageChoice<F>(const PageToneContext&, std::string_view, bool); \
  template shell::Checked CheckPageChoice<F>(PageToneContext&, std::string_view);
ZN_PAGE_CHOICE(kCallFormat)
ZN_PAGE_CHOICE(kCallType)
ZN_PAGE_CHOICE(kPageUnmute)
ZN_PAGE_CHOICE(kQualifyMessage)
ZN_PAGE_CHOICE(kToneAcknowledge)
ZN_PAGE_CHOICE(kChannelSense)
ZN_PAGE_CHOICE(kAckStrip)
#undef ZN_PAGE_CHOICE

}  // namespace zn::editor
