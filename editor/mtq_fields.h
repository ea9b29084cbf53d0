// The fields of the MTQ Configuration screen: one entry of the MTQ table at a time, its enabled
// flag and, for receive and transmit, the squelch type with the code fields of that type.
#pragma once

#include <span>
#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"
#include "shell/match_choice.h"

namespace zn::editor {

enum MtqField : int {
  kMtqNumber = 1,
  kMtqEnabled = 2,
  kMtqName = 3,
  kRxMtqType = 4,
  kRxMtqTone = 5,
  kRxMtqToneCode = 6,
  kRxMtqDigital = 7,
  kTxMtqType = 8,
  kTxMtqTone = 9,
  kTxMtqToneCode = 10,
  kTxMtqDigital = 11,
};
inline constexpr int kMtqFieldCount = 11;

// Choices 1 "     TQ", 2 "    DTQ", 3 "INV.DTQ", 4 "Carrier" (the squelch types), 5 and 6 the
// blank forms, 7 "Disabled" and 8 " Enabled".
inline constexpr int kTqChoice = 1;
inline constexpr int kDtqChoice = 2;
inline constexpr int kInvertedDtqChoice = 3;
inline constexpr int kCarrierChoice = 4;
inline constexpr int kMtqDisabledChoice = 7;
shell::ChoiceList MtqChoices();

// What one direction's fields show. It can differ from the stored entry: a type stepped to
// while its code field shows the blank form is stored as Carrier, and "B" typed in a code field
// changes only what the field shows.
struct MtqDirectionView {
  int choice = kCarrierChoice;
  std::string tone = codeplug::kNoToneText;            // "192.8", " 67.0" or "Blank"
  std::string digital = codeplug::kNoDigitalCodeText;  // "031" or "Blk"
};

struct MtqContext {
  codeplug::CodeplugImage& image;
  shell::ChoiceList choices = MtqChoices();
  int entry = 1;  // the entry shown, from 1
  int entry_count = codeplug::kMtqEntryCount;
  MtqDirectionView rx;
  MtqDirectionView tx;
};
using MtqRow = shell::FieldRow<MtqContext>;

std::span<const MtqRow> MtqFieldTable();

bool MtqEntryEnabled(const MtqContext& c);
// Takes what the fields show from the entry shown: its type and its code in the fields of the
// type, the blank forms in the others. A stored type outside 1 to 4 becomes Carrier.
void ShowMtqEntry(MtqContext& c);

// The squelch type of a choice (1 to 4) and the choice of a type.
codeplug::SquelchType SquelchTypeOfChoice(int choice);
int ChoiceOfSquelchType(codeplug::SquelchType type);

}  // namespace zn::editor
