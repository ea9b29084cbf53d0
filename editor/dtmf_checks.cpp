/*
 * Turns the text of a DTMF field into a stored setting, or refuses it and leaves the settings
 * alone. Choice fields look the text up in their own stretch of the choice list and store its
 * position; IDs and single digits are translated character by character into DTMF codes. The field
 * is a template argument, so each field gets plain functions that the field table can point to.
 */
#include "editor/dtmf_checks.h"

#include <optional>

#include "editor/signalling_edit.h"

namespace zn::editor {
namespace {

constexpr int kMatchLength = 3;
constexpr std::size_t kIdPlaces = 8;
constexpr std::size_t kShortestId = 2;

struct Range {
  int first;
  int last;
};

// The first and last choice of a field, counted from 1 in the DtmfChoices list; fade resistance
// gives 22 to 37. A field without a case counts as a flag with choices 1 and 2, so a new field
// with other choices needs a case here.
constexpr Range RangeOf(DtmfField f) {
  switch (f) {
    case kCallOptions:
      return {kCallOptionChoice, kCallOptionChoice + 2};
    case kFadeResistance:
      return {kFadeChoice, kFadeChoice + 15};
    case kInterdigitTime:
      return {kInterdigitChoice, kInterdigitChoice + 15};
    case kAckToneDuration:
      return {kAckDurationChoice, kAckDurationChoice + 7};
    case kSmartToneDigit:
    case kWildCardDigit:
      return {kDigitChoice, kDigitDChoice};
    case kDtmfUnmute:
      return {kDtmfUnmuteChoice, kDtmfUnmuteChoice + 1};
    case kDtmfAckFrequency:
      return {kAckFrequencyChoice, kAckFrequencyChoice + 10};
    default:
      return {kDtmfFlagChoice, kDtmfFlagChoice + 1};
  }
}

// Writes both flags each time, so at most one is set; position 0 clears both.
void StoreCallOption(codeplug::DtmfSettings& s, int position) {
  s.call_alert = position == 1 ? 1 : 0;
  s.sel_call = position == 2 ? 1 : 0;
}

// The position counts from 0 at the start of the field's range, so for most fields it is the
// stored code itself: " 50 mS" is choice 24, position 2, and fade_resistance becomes 2. IDs and
// the two digits fall to the default and store nothing, as CheckDtmfId and CheckDtmfDigit write
// those.
void Store(codeplug::DtmfSettings& s, DtmfField f, int position) {
  const auto flag = static_cast<std::uint8_t>(position);
  const auto word = static_cast<std::uint16_t>(position);
  switch (f) {
    case kInterconnect:
      s.telephone_interconnect = flag;
      break;
    case kCallOptions:
      StoreCallOption(s, position);
      break;
    case kFadeResistance:
      s.fade_resistance = word;
      break;
    case kInterdigitTime:
      s.interdigit_time = word;
      break;
    case kExtraDigitLockout:
      s.extra_digit_lockout = flag;
      break;
    case kWrongDigitLockout:
      s.wrong_digit_lockout = flag;
      break;
    case kWildCard:
      s.wild_card = flag;
      break;
    case kAckToneDuration:
      s.ack_tone_duration = word;
      break;
    case kSmartTone:
      s.smart_tone = flag;
      break;
    case kDtmfUnmute:
      s.unmute_condition = flag;
      break;
    case kDtmfAckFrequency:
      s.ack_frequency = word;
      break;
    case kAckChannelSense:
      s.ack_channel_sense_off = position == 0 ? 1 : 0;  // "Disabled" is the first choice
      break;
    default:
      break;
  }
}

// The call options cannot be chosen on an interconnect without smart tone.
bool CallOptionsFixed(const codeplug::DtmfSettings& s) {
  return s.telephone_interconnect != 0 && s.smart_tone == 0;
}

// The code of one typed DTMF character: choices 5 to 19 are codes 1 to 15, "D" is 0, a blank 16.
std::optional<std::uint16_t> CodeOf(const shell::ChoiceList& choices, char c) {
  if (c == ' ') return codeplug::kDtmfBlankCode;
  if (c == 'D') return 0;
  for (int code = 1; code <= 15; ++code) {
    // Code 1 looks at choice 5, "1", and code 10 at choice 14, "0".
    if (ChoiceText(choices, kDigitChoice - 1 + code) == std::string(1, c)) {
      return static_cast<std::uint16_t>(code);
    }
  }
  return std::nullopt;
}

std::array<std::uint16_t, 8>& IdOf(codeplug::DtmfSettings& s, DtmfField f) {
  return f == kIndividualId ? s.individual_id : s.group_id;
}

}  // namespace

template <DtmfField F>
shell::Stepped StepDtmfChoice(const DtmfContext& c, std::string_view text, bool up) {
  // The empty result means no step; the stored settings decide this, not the text in the field.
  if (F == kCallOptions && CallOptionsFixed(c.image.radio_wide.dtmf)) return {};
  constexpr Range range = RangeOf(F);
  return StepWithin(c.choices, text, range.first, range.last, up);
}

template <DtmfField F>
shell::Checked CheckDtmfChoice(DtmfContext& c, std::string_view text) {
  constexpr Range range = RangeOf(F);
  const std::optional<int> position =
      ChoicePosition(text, kMatchLength, c.choices, range.first, range.last);
  if (!position) return shell::Refused();
  Store(c.image.radio_wide.dtmf, F, *position);
  return shell::Refilled();
}

template <DtmfField F>
shell::Checked CheckDtmfId(DtmfContext& c, std::string_view text) {
  // Collected apart from the settings, so a refusal halfway leaves the stored ID whole.
  std::array<std::uint16_t, 8> codes{};
  bool blank_seen = false;
  for (std::size_t i = 0; i < kIdPlaces; ++i) {
    // A short text counts as filled up with blanks, and characters past the eighth are not looked
    // at.
    const char typed = i < text.size() ? text[i] : ' ';
    const std::optional<std::uint16_t> code = CodeOf(c.choices, typed);
    if (!code) return shell::Refused();
    if (*code == codeplug::kDtmfBlankCode && i < kShortestId) return shell::Refused();
    // Every place after the first blank is blank.
    if (*code == codeplug::kDtmfBlankCode) blank_seen = true;
    // "12 45" is stored as codes 1 and 2 followed by six blanks. Characters after the blank are
    // dropped, yet they must still be valid or the whole text is refused. The ID's length is not
    // touched here; FinishDtmfSettings works it out from the blanks.
    codes[i] = blank_seen ? codeplug::kDtmfBlankCode : *code;
  }
  IdOf(c.image.radio_wide.dtmf, F) = codes;
  return shell::Refilled();
}

template <DtmfField F>
shell::Checked CheckDtmfDigit(DtmfContext& c, std::string_view text) {
  // The blank has to be turned away here, because CodeOf accepts it as a code for the sake of the
  // IDs.
  if (text.size() != 1 || text[0] == ' ') return shell::Refused();
  const std::optional<std::uint16_t> code = CodeOf(c.choices, text[0]);
  if (!code) return shell::Refused();
  codeplug::DtmfSettings& s = c.image.radio_wide.dtmf;
  (F == kSmartToneDigit ? s.smart_tone_digit : s.wild_card_digit) = *code;
  return shell::Refilled();
}

// The templates are defined in this source file only, so each one that the field table points to
// must be instantiated here, or the program does not link. A new choice field needs its own line
// below.
#define ZN_DTMF_CHOICE(F)                                                                \
  template shell::Stepped StepDtmfChoice<F>(const DtmfContext&, std::string_view, bool); \
  template shell::Checked CheckDtmfChoice<F>(DtmfContext&, std::string_view);
ZN_DTMF_CHOICE(kInterconnect)
ZN_DTMF_CHOICE(kCallOptions)
ZN_DTMF_CHOICE(kFadeResistance)
ZN_DTMF_CHOICE(kInterdigitTime)
ZN_DTMF_CHOICE(kExtraDigitLockout)
ZN_DTMF_CHOICE(kWrongDigitLockout)
ZN_DTMF_CHOICE(kWildCard)
ZN_DTMF_CHOICE(kAckToneDuration)
ZN_DTMF_CHOICE(kSmartTone)
ZN_DTMF_CHOICE(kSmartToneDigit)
ZN_DTMF_CHOICE(kDtmfUnmute)
ZN_DTMF_CHOICE(kWildCardDigit)
ZN_DTMF_CHOICE(kDtmfAckFrequency)
ZN_DTMF_CHOICE(kAckChannelSense)
#undef ZN_DTMF_CHOICE
template shell::Checked CheckDtmfId<kIndividualId>(DtmfContext&, std::string_view);
template shell::Checked CheckDtmfId<kDtmfGroupId>(DtmfContext&, std::string_view);
// The two digits are checked as typed characters, but step through the choice version above.
template shell::Checked CheckDtmfDigit<kSmartToneDigit>(DtmfContext&, std::string_view);
template shell::Checked CheckDtmfDigit<kWildCardDigit>(DtmfContext&, std::string_view);

}  // namespace zn::editor
