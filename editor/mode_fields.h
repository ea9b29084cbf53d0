// The fields of the MODE CONFIGURATION screen: one mode's frequencies, squelch types and codes
// and its two options, with the code fields shown as the squelch types ask.
#pragma once

#include <span>
#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"
#include "shell/match_choice.h"

namespace zn::editor {

enum ModeField : int {
  kModeNumber = 1,
  kModeName = 2,
  kRxFrequency = 3,
  kTxFrequency = 4,
  kRxSquelchType = 5,
  kRxTone = 6,
  kRxToneCode = 7,
  kRxDigitalCode = 8,
  kTxSquelchType = 9,
  kTxTone = 10,
  kTxToneCode = 11,
  kTxDigitalCode = 12,
  kOpSelectScan = 13,
  kSignalingBlock = 14,
};
inline constexpr int kModeFieldCount = 14;

// Choices 1 to 4 are the squelch types, 8 and 9 the two states of an option.
inline constexpr int kFirstSquelchChoice = 1;
inline constexpr int kLastSquelchChoice = 4;
inline constexpr int kOptionDisabledChoice = 8;
shell::ChoiceList ModeChoices();

// What the screen works on while it is open: the codeplug and the mode it shows.
struct ModeContext {
  codeplug::CodeplugImage& image;
  shell::ChoiceList choices = ModeChoices();
  int mode = 1;        // the mode shown
  int mode_count = 1;  // the modes the screen steps through

  codeplug::ModeRecord& record() { return image.personality.mode(mode); }
  const codeplug::ModeRecord& record() const { return image.personality.mode(mode); }
};
using ModeRow = shell::FieldRow<ModeContext>;

// The screen's 14 fields: look, fill, access by squelch type and options, check and step.
std::span<const ModeRow> ModeFieldTable();

// A squelch type outside 1 to 4 cannot be encoded; the screen shows such a mode as carrier.
void RepairModeSquelch(codeplug::ModeRecord& mode);

// The choice text of a squelch type ("Carrier", "    TTQ", "    DTQ", "INV.DTQ").
std::string SquelchChoice(const shell::ChoiceList& choices, codeplug::SquelchType type);
std::string ModeNumberText(int mode);  // three digits

}  // namespace zn::editor
