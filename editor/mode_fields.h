// The fields of the MODE CONFIGURATION screen: one mode's frequencies, squelch types and codes
// and its two options, with the code fields shown as the squelch types ask.
#pragma once

#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/fields.h"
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

// What the screen keeps while it is open.
struct ModeView {
  shell::ChoiceList choices = ModeChoices();
  shell::FieldList fields;
  int mode = 1;        // the mode shown
  int mode_count = 1;  // the modes the screen steps through
  int current = kRxFrequency;
};

// The 14 fields, labels and prompts for the codeplug's range; values are filled per mode.
shell::FieldList ModeFields(const codeplug::CodeplugImage& image);

// A squelch type outside 1 to 4 cannot be encoded; the screen shows such a mode as carrier.
void RepairModeSquelch(codeplug::ModeRecord& mode);

// Fills every value from mode view.mode, with the code fields' access by squelch type and the
// options' access by the radio-wide scan option and the signalling type.
void FillModeFields(ModeView& view, const codeplug::CodeplugImage& image);

// The choice text of a squelch type ("Carrier", "    TTQ", "    DTQ", "INV.DTQ").
std::string SquelchChoice(const shell::ChoiceList& choices, codeplug::SquelchType type);
std::string ModeNumberText(int mode);  // three digits

}  // namespace zn::editor
