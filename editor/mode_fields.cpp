#include "editor/mode_fields.h"

#include <array>

#include "codeplug/digital_code.h"
#include "codeplug/frequency.h"
#include "codeplug/number_text.h"
#include "codeplug/tone_code.h"
#include "editor/editor_screen.h"
#include "editor/frequency_entry.h"
#include "editor/mode_checks.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/prompts.h"

namespace zn::editor {
namespace {

using codeplug::SquelchType;

constexpr int kLabelWidth = 24;
constexpr int kHidden = shell::kFieldHidden;

using Ctx = ModeContext;
namespace P = shell::prompt;
namespace T = shell::topic;
constexpr int kEdit = shell::kFieldEditable;
constexpr int kShown = shell::kFieldShown;

shell::FieldDescriptor Look(std::string_view label, bool padded, int column, int row, int access,
                            bool typing, int first_choice, int last_choice, shell::Prompt prompt,
                            shell::Topic help_topic) {
  return EditorLook(label, padded ? kLabelWidth : 0, column, row, access, typing, first_choice,
                    last_choice, prompt, help_topic);
}

// Access of the tone, tone-code and digital-code fields of one direction.
struct CodeAccess {
  int tone;
  int tone_code;
  int digital;
};

// The tone and digital fields of a direction start at the same screen position, so they must never
// be visible together. A kTq direction gives an editable tone with its code shown beside it; both
// DTQ types give the digital field alone; carrier and unknown values hide all three.
CodeAccess CodeAccessOf(SquelchType type) {
  switch (type) {
    case SquelchType::kTq:
      return {kEdit, kShown, kHidden};
    case SquelchType::kDtq:
    case SquelchType::kInvertedDtq:
      return {kHidden, kHidden, kEdit};
    default:
      return {kHidden, kHidden, kHidden};
  }
}

// Rests on the order of ModeField: the receive squelch fields are 5 to 8 and the transmit ones 9
// to 12. A new field put among them must keep each direction on its side of kTxSquelchType.
constexpr bool IsReceive(ModeField f) {
  return f < kTxSquelchType;
}
SquelchType TypeOf(const Ctx& c, ModeField f) {
  return IsReceive(f) ? c.record().receive_squelch : c.record().transmit_squelch;
}
const codeplug::SquelchCode& CodeOf(const Ctx& c, ModeField f) {
  return IsReceive(f) ? c.record().receive_code : c.record().transmit_code;
}

// Choices count from 1 and the list from 0: disabled is choice 8 at index 7, enabled the entry
// after it at index 8.
std::string OptionChoice(const shell::ChoiceList& choices, bool enabled) {
  return choices[static_cast<std::size_t>(kOptionDisabledChoice - 1 + (enabled ? 1 : 0))];
}

shell::Prompt FrequencyPrompt(const Ctx& c) {
  return FrequencyPromptOf(c.image.radio_wide.range_code);
}

std::string NumberValue(const Ctx& c) {
  return ModeNumberText(c.mode);
}
// The name is made from the number and not read from the record: mode 7 gives "MODE 007".
std::string NameValue(const Ctx& c) {
  return "MODE " + ModeNumberText(c.mode);
}
template <ModeField F>
std::string FrequencyValue(const Ctx& c) {
  const codeplug::ModeRecord& m = c.record();
  const float khz = F == kRxFrequency ? m.receive_frequency : m.transmit_frequency;
  return codeplug::ShownFrequency(khz, c.image.personality.model_number);
}
template <ModeField F>
std::string SquelchTypeValue(const Ctx& c) {
  return SquelchChoice(c.choices, TypeOf(c, F));
}
// Tone, tone code and digital code are three readings of the same SquelchCode of one direction, so
// storing one of them changes what the others would show.
template <ModeField F>
std::string ToneValue(const Ctx& c) {
  return codeplug::ShownTone(CodeOf(c, F));
}
template <ModeField F>
std::string ToneCodeValue(const Ctx& c) {
  return codeplug::ShownTqCode(CodeOf(c, F));
}
template <ModeField F>
std::string DigitalCodeValue(const Ctx& c) {
  return codeplug::ShownDigitalCode(CodeOf(c, F));
}
std::string OpSelectScanValue(const Ctx& c) {
  return OptionChoice(c.choices, c.record().op_select_scan != 0);
}
// Only the exact value kModeUsesSignalling reads as enabled, whereas OP SELECT SCAN takes any
// nonzero value. The setting lies in the radio-wide data, under the mode's number, and not in the
// mode record.
std::string SignalingBlockValue(const Ctx& c) {
  return OptionChoice(
      c.choices, c.image.radio_wide.aux(c.mode).signalling_block == codeplug::kModeUsesSignalling);
}

// The code fields show as the squelch type of their direction asks.
template <ModeField F>
int ToneAccess(const Ctx& c) {
  // Read from the stored type: stepping works on a const context, so the code fields keep their
  // access until a new type is in the record.
  return CodeAccessOf(TypeOf(c, F)).tone;
}
template <ModeField F>
int ToneCodeAccess(const Ctx& c) {
  return CodeAccessOf(TypeOf(c, F)).tone_code;
}
template <ModeField F>
int DigitalCodeAccess(const Ctx& c) {
  return CodeAccessOf(TypeOf(c, F)).digital;
}
// OP SELECT SCAN belongs to radios that scan by Op Select; the signalling option to radios with
// a signalling system.
int OpSelectScanAccess(const Ctx& c) {
  const codeplug::RadioWideRecord& r = c.image.radio_wide;
  // Needs non_priority_modes to be 0, while F6 SCAN LIST needs the mode slave value 1, so a radio
  // has at most one of the two.
  return r.scan_available != 0 && r.non_priority_modes == 0 ? kEdit : kHidden;
}
int SignalingBlockAccess(const Ctx& c) {
  return c.image.signalling_type == codeplug::SignallingType::kNone ? kHidden : kEdit;
}

const std::array<ModeRow, kModeFieldCount>& Table() {
  static const std::array<ModeRow, kModeFieldCount> table = {{
      {.id = kModeNumber,
       .look = Look("MODE ", false, 3, 3, kShown, true, 0, 0, P::kEnterValue, T::kModeNumber),
       .fill = NumberValue,
       .check = CheckGoto,
       .check_unchanged = true},
      {.id = kModeName,
       .look = Look("NAME", true, 3, 5, kShown, true, 0, 0, P::kSelectFunctionKey, T::kModeName),
       .fill = NameValue},
      {.id = kRxFrequency,
       .look = Look("Rx FREQUENCY", true, 3, 7, kEdit, true, 0, 0, P::kClear, T::kModeRxFrequency),
       .fill = FrequencyValue<kRxFrequency>,
       .prompt = FrequencyPrompt,
       .check = CheckFrequency<kRxFrequency>},
      {.id = kTxFrequency,
       .look = Look("Tx FREQUENCY", true, 3, 8, kEdit, true, 0, 0, P::kClear, T::kModeTxFrequency),
       .fill = FrequencyValue<kTxFrequency>,
       .prompt = FrequencyPrompt,
       .check = CheckFrequency<kTxFrequency>},
      {.id = kRxSquelchType,
       .look = Look("Rx SQUELCH TYPE", true, 3, 10, kEdit, false, 1, 4, P::kArrowsToSelectType,
                    T::kModeSquelchType),
       .fill = SquelchTypeValue<kRxSquelchType>,
       .check = CheckSquelchType<kRxSquelchType>,
       .step = StepSquelchType},
      {.id = kRxTone,
       .look = Look("Rx CODE", true, 4, 11, kHidden, true, 0, 0, P::kEnterTqCode, T::kModeTone),
       .fill = ToneValue<kRxTone>,
       .access = ToneAccess<kRxTone>,
       .check = CheckTone<kRxTone>,
       .step = StepTone},
      {.id = kRxToneCode,
       .look = Look("", false, 33, 11, kHidden, false, 0, 0, P::kArrowsToSelectType, T::kModeTone),
       .fill = ToneCodeValue<kRxToneCode>,
       .access = ToneCodeAccess<kRxToneCode>},
      {.id = kRxDigitalCode,
       .look =
           Look("Rx CODE", true, 4, 11, kHidden, true, 0, 0, P::kEnterDtqCode, T::kModeDigitalCode),
       .fill = DigitalCodeValue<kRxDigitalCode>,
       .access = DigitalCodeAccess<kRxDigitalCode>,
       .check = CheckDigitalCode<kRxDigitalCode>,
       .step = StepDigitalCode},
      {.id = kTxSquelchType,
       .look = Look("Tx SQUELCH TYPE", true, 3, 12, kEdit, false, 1, 4, P::kArrowsToSelectType,
                    T::kModeSquelchType),
       .fill = SquelchTypeValue<kTxSquelchType>,
       .check = CheckSquelchType<kTxSquelchType>,
       .step = StepSquelchType},
      {.id = kTxTone,
       .look = Look("Tx CODE", true, 4, 13, kHidden, true, 0, 0, P::kEnterTqCode, T::kModeTone),
       .fill = ToneValue<kTxTone>,
       .access = ToneAccess<kTxTone>,
       .check = CheckTone<kTxTone>,
       .step = StepTone},
      {.id = kTxToneCode,
       .look = Look("", false, 33, 13, kHidden, false, 0, 0, P::kArrowsToSelectType, T::kModeTone),
       .fill = ToneCodeValue<kTxToneCode>,
       .access = ToneCodeAccess<kTxToneCode>},
      {.id = kTxDigitalCode,
       .look =
           Look("Tx CODE", true, 4, 13, kHidden, true, 0, 0, P::kEnterDtqCode, T::kModeDigitalCode),
       .fill = DigitalCodeValue<kTxDigitalCode>,
       .access = DigitalCodeAccess<kTxDigitalCode>,
       .check = CheckDigitalCode<kTxDigitalCode>,
       .step = StepDigitalCode},
      {.id = kOpSelectScan,
       .look = Look("OP SELECT SCAN", true, 44, 7, kHidden, false, 8, 9, P::kArrowsToEnable,
                    T::kModeOptions),
       .fill = OpSelectScanValue,
       .access = OpSelectScanAccess,
       .check = CheckOption<kOpSelectScan>,
       .step = StepOption},
      {.id = kSignalingBlock,
       .look = Look("SIGNALING BLOCK", true, 44, 8, kHidden, false, 8, 9, P::kArrowsToEnable,
                    T::kModeOptions),
       .fill = SignalingBlockValue,
       .access = SignalingBlockAccess,
       .check = CheckOption<kSignalingBlock>,
       .step = StepOption},
  }};
  return table;
}

}  // namespace

// Positions are fixed by the choice numbers used elsewhere: 1 to 4 for squelch types, 8 and 9 for
// options. Leading blanks belong to the texts and give every squelch choice 7 characters and both
// option states 9.
shell::ChoiceList ModeChoices() {
  return {"Carrier",  "    TTQ",   "    DTQ",   "INV.DTQ",  "Blank",
          "   Blank", "Not Avail", " Disabled", "  Enabled"};
}

// The span points into a static array and stays valid after the call.
std::span<const ModeRow> ModeFieldTable() {
  return Table();
}

// Writes to the record itself, each direction on its own, and leaves the codes alone.
void RepairModeSquelch(codeplug::ModeRecord& mode) {
  if (!codeplug::IsKnownSquelchType(mode.receive_squelch))
    mode.receive_squelch = SquelchType::kCarrier;
  if (!codeplug::IsKnownSquelchType(mode.transmit_squelch)) {
    mode.transmit_squelch = SquelchType::kCarrier;
  }
}

// The choices run opposite to the stored values: value 4 gives choice 1, "Carrier", and value 1
// gives choice 4, "INV.DTQ". A value outside 1 to 4 falls back to choice 1, which keeps the index
// within the list.
std::string SquelchChoice(const shell::ChoiceList& choices, codeplug::SquelchType type) {
  const int value = static_cast<int>(type);
  const int choice = value >= 1 && value <= 4 ? 5 - value : 1;
  return choices[static_cast<std::size_t>(choice - 1)];
}

// Mode 7 gives "007", as wide as the three blanks that GOTO MODE puts in the field.
std::string ModeNumberText(int mode) {
  return codeplug::FormatText("%03d", mode);
}

}  // namespace zn::editor
