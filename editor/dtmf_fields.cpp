/*
 * Describes the DTMF screen as a table of rows, each tying a place on the screen and a range of
 * choices to functions that fill, show, check or step the field. The fill, access and prompt
 * functions only read the DTMF settings in the codeplug image, so what is shown follows the
 * settings as they change. Choice texts come from one list, addressed by a base constant plus the
 * stored value. PrepareDtmfSettings brings stored settings into the form the fields need,
 * SettleDtmfSettings drops options that others rule out, and FinishDtmfSettings turns the IDs back
 * into codes with a length.
 */
#include "editor/dtmf_fields.h"

#include <algorithm>
#include <array>

#include "editor/dtmf_checks.h"
#include "editor/editor_screen.h"
#include "editor/signalling_edit.h"

namespace zn::editor {
namespace {

using Ctx = DtmfContext;
using codeplug::DtmfSettings;

constexpr int kEdit = shell::kFieldEditable;
constexpr int kHidden = shell::kFieldHidden;
// PrepareDtmfSettings raises a shorter stored length to this, the same minimum that the ID check
// demands.
constexpr std::uint16_t kShortestId = 2;
constexpr std::uint16_t kIdPlaces = 8;
constexpr std::uint16_t kHighestAckFrequency = 10;
constexpr std::uint16_t kLongestAckTone = 7;
// Replaces an out-of-range acknowledge setting of either kind: as a frequency, 4 is 500 + 4 x 100
// = 900 Hz, and as a duration 4 x 0.5 = 2.0 s.
constexpr std::uint16_t kDefaultAckSetting = 4;

// Rows built with this start out hidden, so each of them needs an access function to appear. The
// first two rows of the table call EditorLook with kEdit instead.
shell::FieldDescriptor Look(std::string_view label, int pad, int column, int row, bool typing,
                            int first_choice, int last_choice, shell::Prompt prompt,
                            shell::Topic help_topic) {
  return EditorLook(label, pad, column, row, kHidden, typing, first_choice, last_choice, prompt,
                    help_topic);
}

const DtmfSettings& Settings(const Ctx& c) {
  return c.image.radio_wide.dtmf;
}
// DTMF counts as doing nothing when all three of these are off. Smart tone is not asked, since it
// only matters together with the interconnect.
bool AllOff(const DtmfSettings& s) {
  return s.telephone_interconnect == 0 && s.call_alert == 0 && s.sel_call == 0;
}
// Any nonzero flag reads as enabled, not just 1.
std::string Flag(const Ctx& c, int flag) {
  return ChoiceText(c.choices, kDtmfFlagChoice + (flag != 0 ? 1 : 0));
}
// The index is clamped so that a value outside the field's range cannot reach into the texts of
// the next field. A fade resistance of 20, for example, shows choice 15, "270 mS"; the setting
// itself is not changed.
std::string Indexed(const Ctx& c, int first, int index, int highest) {
  return ChoiceText(c.choices, first + std::clamp(index, 0, highest));
}
std::string Digit(std::uint16_t code) {
  return std::string(1, codeplug::DtmfCharacter(code));
}

std::string InterconnectValue(const Ctx& c) {
  return Flag(c, Settings(c).telephone_interconnect);
}
std::string CallOptionsValue(const Ctx& c) {
  const DtmfSettings& s = Settings(c);
  // Sel Call wins here if both flags are set, whereas PrepareDtmfSettings keeps Call Alert and
  // clears Sel Call. Once it has run, the two no longer meet and the order makes no difference.
  const int option = s.sel_call != 0 ? 2 : s.call_alert != 0 ? 1 : 0;
  return ChoiceText(c.choices, kCallOptionChoice + option);
}
std::string IndividualIdValue(const Ctx& c) {
  return DtmfIdText(Settings(c).individual_id);
}
std::string GroupIdValue(const Ctx& c) {
  return DtmfIdText(Settings(c).group_id);
}
std::string FadeValue(const Ctx& c) {
  return Indexed(c, kFadeChoice, Settings(c).fade_resistance, 15);
}
std::string InterdigitValue(const Ctx& c) {
  return Indexed(c, kInterdigitChoice, Settings(c).interdigit_time, 15);
}
std::string ExtraLockoutValue(const Ctx& c) {
  return Flag(c, Settings(c).extra_digit_lockout);
}
std::string WrongLockoutValue(const Ctx& c) {
  return Flag(c, Settings(c).wrong_digit_lockout);
}
std::string WildCardValue(const Ctx& c) {
  return Flag(c, Settings(c).wild_card);
}
std::string AckDurationValue(const Ctx& c) {
  return Indexed(c, kAckDurationChoice, Settings(c).ack_tone_duration, kLongestAckTone);
}
std::string SmartToneValue(const Ctx& c) {
  return Flag(c, Settings(c).smart_tone);
}
std::string SmartDigitValue(const Ctx& c) {
  return Digit(Settings(c).smart_tone_digit);
}
std::string UnmuteValue(const Ctx& c) {
  return Indexed(c, kDtmfUnmuteChoice, Settings(c).unmute_condition, 1);
}
std::string WildDigitValue(const Ctx& c) {
  return Digit(Settings(c).wild_card_digit);
}
std::string AckFrequencyValue(const Ctx& c) {
  return Indexed(c, kAckFrequencyChoice, Settings(c).ack_frequency, kHighestAckFrequency);
}
std::string ChannelSenseValue(const Ctx& c) {
  // The setting is stored the other way round from the field: 1 means sense is off and shows
  // "Disabled", and any other value shows "Enabled".
  return Flag(c, Settings(c).ack_channel_sense_off == 1 ? 0 : 1);
}

// Which fields are there. Nothing but the first two while DTMF does nothing; the decode options
// with a call option; the acknowledge tone with Call Alert, its frequency and channel sense only
// when it sounds; the unmute condition with Sel Call; smart tone with interconnect.
int Shown(bool shown) {
  return shown ? kEdit : kHidden;
}
int WhileInUse(const Ctx& c) {
  return Shown(!AllOff(Settings(c)));
}
int WithCallOption(const Ctx& c) {
  const DtmfSettings& s = Settings(c);
  return Shown(!AllOff(s) && (s.call_alert != 0 || s.sel_call != 0));
}
// Builds on WithCallOption, so the digit goes away with the call options even while the wild card
// flag is still set.
int WithWildCard(const Ctx& c) {
  return Shown(WithCallOption(c) == kEdit && Settings(c).wild_card != 0);
}
int WithCallAlert(const Ctx& c) {
  return Shown(!AllOff(Settings(c)) && Settings(c).call_alert != 0);
}
// With Call Alert on and a duration of 0 (" No ACK"), the duration field stays but frequency and
// channel sense are hidden.
int WithAckTone(const Ctx& c) {
  return Shown(WithCallAlert(c) == kEdit && Settings(c).ack_tone_duration > 0);
}
int WithSelCall(const Ctx& c) {
  return Shown(!AllOff(Settings(c)) && Settings(c).sel_call != 0);
}
int WithInterconnect(const Ctx& c) {
  return Shown(Settings(c).telephone_interconnect != 0);
}
int WithSmartTone(const Ctx& c) {
  return Shown(Settings(c).telephone_interconnect != 0 && Settings(c).smart_tone != 0);
}

// Interconnect without smart tone leaves no room for call options, and SettleDtmfSettings clears
// them under the same condition. The field therefore stays on the screen but tells the user that
// it can only be viewed.
shell::Prompt CallOptionsPrompt(const Ctx& c) {
  const DtmfSettings& s = Settings(c);
  return s.telephone_interconnect != 0 && s.smart_tone == 0 ? shell::prompt::kViewOnly
                                                            : shell::prompt::kArrowsToSelectType;
}

const std::array<DtmfRow, kDtmfFieldCount>& Table() {
  // Built once, on the first call, and kept until the program ends, which is what lets
  // DtmfFieldTable hand out a span of it. The array has kDtmfFieldCount places: a surplus row does
  // not compile, but a missing one leaves an empty row at the end without any error.
  static const std::array<DtmfRow, kDtmfFieldCount> table = {{
      {.id = kInterconnect,
       .look = EditorLook("TELEPHONE INTERCONNECT", 24, 4, 4, kEdit, false, 1, 2,
                          shell::prompt::kArrowsToEnable, shell::topic::kDtmfInterconnect),
       .fill = InterconnectValue,
       .check = CheckDtmfChoice<kInterconnect>,
       .step = StepDtmfChoice<kInterconnect>},
      {.id = kCallOptions,
       .look = EditorLook("DTMF CALL OPTIONS", 22, 4, 5, kEdit, false, kCallOptionChoice,
                          kCallOptionChoice + 2, shell::prompt::kArrowsToSelectType,
                          shell::topic::kDtmfCallOptions),
       .fill = CallOptionsValue,
       .prompt = CallOptionsPrompt,
       .check = CheckDtmfChoice<kCallOptions>,
       .step = StepDtmfChoice<kCallOptions>},
      {.id = kIndividualId,
       .look = Look(" INDIVIDUAL ID", 24, 4, 6, true, 0, 0, shell::prompt::kEnterValue,
                    shell::topic::kDtmfId),
       .fill = IndividualIdValue,
       .access = WhileInUse,
       .check = CheckDtmfId<kIndividualId>},
      {.id = kDtmfGroupId,
       .look = Look(" GROUP ID", 24, 4, 7, true, 0, 0, shell::prompt::kEnterValue,
                    shell::topic::kDtmfId),
       .fill = GroupIdValue,
       .access = WhileInUse,
       .check = CheckDtmfId<kDtmfGroupId>},
      {.id = kFadeResistance,
       .look = Look(" FADE RESISTANCE", 26, 4, 8, false, kFadeChoice, kFadeChoice + 15,
                    shell::prompt::kArrowsToAdjust, shell::topic::kDtmfId),
       .fill = FadeValue,
       .access = WhileInUse,
       .check = CheckDtmfChoice<kFadeResistance>,
       .step = StepDtmfChoice<kFadeResistance>},
      {.id = kInterdigitTime,
       .look = Look(" INTERDIGIT TIME", 24, 4, 9, false, kInterdigitChoice, kInterdigitChoice + 15,
                    shell::prompt::kArrowsToAdjust, shell::topic::kDtmfId),
       .fill = InterdigitValue,
       .access = WhileInUse,
       .check = CheckDtmfChoice<kInterdigitTime>,
       .step = StepDtmfChoice<kInterdigitTime>},
      {.id = kExtraDigitLockout,
       .look = Look(" EXTRA DIGIT LOCKOUT", 24, 4, 10, false, 1, 2, shell::prompt::kArrowsToEnable,
                    shell::topic::kDtmfDecode),
       .fill = ExtraLockoutValue,
       .access = WhileInUse,
       .check = CheckDtmfChoice<kExtraDigitLockout>,
       .step = StepDtmfChoice<kExtraDigitLockout>},
      {.id = kWrongDigitLockout,
       .look = Look(" WRONG DIGIT LOCKOUT", 24, 4, 11, false, 1, 2, shell::prompt::kArrowsToEnable,
                    shell::topic::kDtmfDecode),
       .fill = WrongLockoutValue,
       .access = WhileInUse,
       .check = CheckDtmfChoice<kWrongDigitLockout>,
       .step = StepDtmfChoice<kWrongDigitLockout>},
      {.id = kWildCard,
       .look = Look(" WILD CARD FEATURE", 24, 4, 12, false, 1, 2, shell::prompt::kArrowsToEnable,
                    shell::topic::kDtmfDecode),
       .fill = WildCardValue,
       .access = WithCallOption,
       .check = CheckDtmfChoice<kWildCard>,
       .step = StepDtmfChoice<kWildCard>},
      {.id = kAckToneDuration,
       .look =
           Look(" ACK TONE DURATION", 25, 4, 13, false, kAckDurationChoice, kAckDurationChoice + 7,
                shell::prompt::kArrowsToAdjust, shell::topic::kDtmfDecode),
       .fill = AckDurationValue,
       .access = WithCallAlert,
       .check = CheckDtmfChoice<kAckToneDuration>,
       .step = StepDtmfChoice<kAckToneDuration>},
      {.id = kSmartTone,
       .look = Look(" SMART TONE FEATURE", 24, 44, 4, true, 1, 2, shell::prompt::kArrowsToEnable,
                    shell::topic::kSmartTone),
       .fill = SmartToneValue,
       .access = WithInterconnect,
       .check = CheckDtmfChoice<kSmartTone>,
       .step = StepDtmfChoice<kSmartTone>},
      {.id = kSmartToneDigit,
       .look = Look(" SMART TONE DIGIT", 30, 44, 5, true, kDigitChoice, kDigitDChoice,
                    shell::prompt::kArrowsToSelect, shell::topic::kSmartTone),
       .fill = SmartDigitValue,
       .access = WithSmartTone,
       .check = CheckDtmfDigit<kSmartToneDigit>,
       .step = StepDtmfChoice<kSmartToneDigit>},
      {.id = kDtmfUnmute,
       .look = Look(" UNMUTE CONDITION", 23, 44, 6, false, kDtmfUnmuteChoice, kDtmfUnmuteChoice + 1,
                    shell::prompt::kArrowsToSelectType, shell::topic::kDtmfInterconnect),
       .fill = UnmuteValue,
       .access = WithSelCall,
       .check = CheckDtmfChoice<kDtmfUnmute>,
       .step = StepDtmfChoice<kDtmfUnmute>},
      {.id = kWildCardDigit,
       .look = Look(" WILD CARD DIGIT", 30, 44, 11, true, kDigitChoice, kDigitDChoice,
                    shell::prompt::kArrowsToSelect, shell::topic::kDtmfDecode),
       .fill = WildDigitValue,
       .access = WithWildCard,
       .check = CheckDtmfDigit<kWildCardDigit>,
       .step = StepDtmfChoice<kWildCardDigit>},
      {.id = kDtmfAckFrequency,
       .look =
           Look(" ACK FREQUENCY", 25, 44, 12, false, kAckFrequencyChoice, kAckFrequencyChoice + 10,
                shell::prompt::kArrowsToAdjust, shell::topic::kDtmfDecode),
       .fill = AckFrequencyValue,
       .access = WithAckTone,
       .check = CheckDtmfChoice<kDtmfAckFrequency>,
       .step = StepDtmfChoice<kDtmfAckFrequency>},
      {.id = kAckChannelSense,
       .look = Look(" ACK CHANNEL SENSE", 24, 44, 13, false, 1, 2, shell::prompt::kArrowsToAdjust,
                    shell::topic::kDtmfDecode),
       .fill = ChannelSenseValue,
       .access = WithAckTone,
       .check = CheckDtmfChoice<kAckChannelSense>,
       .step = StepDtmfChoice<kAckChannelSense>},
  }};
  return table;
}

// Each ID written out to its 8 places: blanks after its length.
void WriteOut(std::array<std::uint16_t, 8>& id, std::uint16_t& length) {
  // Relies on the length being at most 8 and on it still being the stored one; codes past it are
  // leftovers and get overwritten. A length of 3 keeps places 0 to 2 and blanks 3 to 7.
  for (std::size_t i = length; i < id.size(); ++i) id[i] = codeplug::kDtmfBlankCode;
  length = kIdPlaces;
}

// Its length the characters before its first blank, and the blanks stored as code 0.
void CutAtBlank(std::array<std::uint16_t, 8>& id, std::uint16_t& length) {
  // Goes from the last place to the first, so the length set last belongs to the first blank. With
  // blanks at places 3 to 7 the length passes through 7, 6, 5 and 4 and ends at 3. Without a blank
  // it keeps the value it came with, 8 after WriteOut.
  for (std::size_t k = id.size(); k >= 1; --k) {
    // Codes 0 to 15 are characters; anything above counts as a blank.
    if (id[k - 1] > 15) {
      id[k - 1] = 0;
      length = static_cast<std::uint16_t>(k - 1);
    }
  }
}

}  // namespace

// The order is fixed by the base constants and by the literal range 1 to 2 in the flag rows:
// counting from 1, the flags are choices 1 and 2 and the character "1" is choice 5. A text added
// or removed in the middle shifts all that follow, so the constants must move with it.
shell::ChoiceList DtmfChoices() {
  shell::ChoiceList choices = {"Disabled", " Enabled", " TQ Or ID", "TQ And ID"};
  for (const char* c :
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "*", "#", "A", "B", "C", "D", " "}) {
    choices.emplace_back(c);
  }
  // Sixteen texts, one for each stored value from 0 to 15.
  for (const char* fade :
       {" 15 mS", " 35 mS", " 50 mS", " 70 mS", " 85 mS", "100 mS", "120 mS", "135 mS", "155 mS",
        "170 mS", "190 mS", "205 mS", "220 mS", "240 mS", "255 mS", "270 mS"}) {
    choices.emplace_back(fade);
  }
  // Stored values 0 to 15 stand for 1 to 16 quarter seconds. For quarter 6, 6 / 4 gives 1 and the
  // remainder 2 gives "50", hence "1.50 Sec"; the last text is "4.00 Sec".
  for (int quarter = 1; quarter <= 16; ++quarter) {
    choices.push_back(std::to_string(quarter / 4) + "." +
                      std::string(quarter % 4 == 0   ? "00"
                                  : quarter % 4 == 1 ? "25"
                                  : quarter % 4 == 2 ? "50"
                                                     : "75") +
                      " Sec");
  }
  // Stored value n sits at position n and means n x 0.5 s, with 0 for no acknowledge tone.
  for (const char* ack :
       {" No ACK", "0.5 Sec", "1.0 Sec", "1.5 Sec", "2.0 Sec", "2.5 Sec", "3.0 Sec", "3.5 Sec"}) {
    choices.emplace_back(ack);
  }
  for (const char* hz : {" 500 Hz", " 600 Hz", " 700 Hz", " 800 Hz", " 900 Hz", "1000 Hz",
                         "1100 Hz", "1200 Hz", "1300 Hz", "1400 Hz", "1500 Hz"}) {
    choices.emplace_back(hz);
  }
  // Same order as the option number CallOptionsValue works out: 0 none, 1 Call Alert, 2 Sel Call.
  for (const char* option : {"  Disabled", "Call Alert", "  Sel Call"})
    choices.emplace_back(option);
  return choices;
}

std::span<const DtmfRow> DtmfFieldTable() {
  return Table();
}

// Has to run before the ID fields are filled, because DtmfIdText takes no notice of the length.
void PrepareDtmfSettings(DtmfSettings& s) {
  // The lengths are clamped before WriteOut uses them as a starting place and sets them to 8. A
  // stored length of 0 becomes 2, so the first two codes show as they are.
  s.individual_id_length = std::clamp(s.individual_id_length, kShortestId, kIdPlaces);
  s.group_id_length = std::clamp(s.group_id_length, kShortestId, kIdPlaces);
  // Only one call option can be chosen in the field; Call Alert stays if both are stored.
  if (s.call_alert != 0) s.sel_call = 0;
  if (s.ack_frequency > kHighestAckFrequency) s.ack_frequency = kDefaultAckSetting;
  if (s.ack_tone_duration > kLongestAckTone) s.ack_tone_duration = kDefaultAckSetting;
  WriteOut(s.individual_id, s.individual_id_length);
  WriteOut(s.group_id, s.group_id_length);
}

void SettleDtmfSettings(DtmfSettings& s) {
  // With everything off, nothing is touched here, and a leftover unmute condition waits for
  // FinishDtmfSettings.
  if (AllOff(s)) return;
  // Comes before the unmute test, so that a Sel Call cleared here takes its unmute condition with
  // it in the same pass.
  if (s.telephone_interconnect != 0 && s.smart_tone == 0) s.call_alert = s.sel_call = 0;
  if (s.sel_call == 0) s.unmute_condition = 0;
}

void FinishDtmfSettings(DtmfSettings& s) {
  // Tested before the next line can clear Sel Call, and only with the interconnect off as well;
  // this also covers the case of everything off, which SettleDtmfSettings skips.
  if (s.sel_call == 0 && s.telephone_interconnect == 0) s.unmute_condition = 0;
  if (s.telephone_interconnect != 0 && s.smart_tone == 0) s.call_alert = s.sel_call = 0;
  // Undoes the padding of PrepareDtmfSettings. Afterwards the unused places hold code 0, which is
  // no blank, so the IDs must be prepared again before they are shown as text.
  CutAtBlank(s.individual_id, s.individual_id_length);
  CutAtBlank(s.group_id, s.group_id_length);
}

// Gives exactly eight characters, one per place, whatever the ID's length is.
std::string DtmfIdText(const std::array<std::uint16_t, 8>& id) {
  std::string text;
  for (std::uint16_t code : id) text.push_back(codeplug::DtmfCharacter(code));
  return text;
}

}  // namespace zn::editor
