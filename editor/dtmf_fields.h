// The fields of the DTMF SIGNALING OPTIONS screen: telephone interconnect and the call options,
// the individual and group IDs, the digit timing and lockouts, the wild card and smart tone
// digits and the acknowledge tone, with their shown forms and the rules that show them.
#pragma once

#include <span>
#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"
#include "shell/match_choice.h"

namespace zn::editor {

enum DtmfField : int {
  kInterconnect = 1,
  kCallOptions = 2,
  kIndividualId = 3,
  kDtmfGroupId = 4,
  kFadeResistance = 5,
  kInterdigitTime = 6,
  kExtraDigitLockout = 7,
  kWrongDigitLockout = 8,
  kWildCard = 9,
  kAckToneDuration = 10,
  kSmartTone = 11,
  kSmartToneDigit = 12,
  kDtmfUnmute = 13,
  kWildCardDigit = 14,
  kDtmfAckFrequency = 15,
  kAckChannelSense = 16,
};
inline constexpr int kDtmfFieldCount = 16;

// 1 "Disabled", 2 " Enabled", 3 " TQ Or ID", 4 "TQ And ID", 5 to 21 the characters "1" to "9",
// "0", "*", "#", "A", "B", "C", "D" and a blank, 22 to 37 the fade resistances, 38 to 53 the
// interdigit times, 54 to 61 the ack tone durations, 62 to 72 the ack frequencies, 73 to 75 the
// call options "  Disabled", "Call Alert", "  Sel Call".
inline constexpr int kDtmfFlagChoice = 1;
inline constexpr int kDtmfUnmuteChoice = 3;
inline constexpr int kDigitChoice = 5;          // code c is choice 4 + c for 1 to 15
inline constexpr int kDigitDChoice = 20;        // code 0
inline constexpr int kFadeChoice = 22;          // to 37
inline constexpr int kInterdigitChoice = 38;    // to 53
inline constexpr int kAckDurationChoice = 54;   // to 61
inline constexpr int kAckFrequencyChoice = 62;  // to 72
inline constexpr int kCallOptionChoice = 73;    // to 75
shell::ChoiceList DtmfChoices();

struct DtmfContext {
  codeplug::CodeplugImage& image;
  shell::ChoiceList choices = DtmfChoices();
};
using DtmfRow = shell::FieldRow<DtmfContext>;

std::span<const DtmfRow> DtmfFieldTable();

// On opening: lengths into 2 to 8, one call option at most, ack frequency and duration into
// range, and each ID written out to 8 places with blanks after its length.
void PrepareDtmfSettings(codeplug::DtmfSettings& s);
// Before the fields are filled: what the shown fields imply (interconnect without smart tone has
// no call options; without Sel Call the unmute condition is TQ Or ID).
void SettleDtmfSettings(codeplug::DtmfSettings& s);
// On leaving: the unmute condition and the call options as the fields left them, and each ID's
// length as the characters before its first blank.
void FinishDtmfSettings(codeplug::DtmfSettings& s);

// An ID as its field shows it: 8 characters, a blank for code 16.
std::string DtmfIdText(const std::array<std::uint16_t, 8>& id);

}  // namespace zn::editor
