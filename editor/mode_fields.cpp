#include "editor/mode_fields.h"

#include <array>

#include "codeplug/digital_code.h"
#include "codeplug/frequency.h"
#include "codeplug/number_text.h"
#include "codeplug/tone_code.h"
#include "editor/editor_screen.h"

namespace zn::editor {
namespace {

using codeplug::SquelchType;

constexpr int kLabelWidth = 24;
constexpr int kByRange = -1;  // the frequency prompt of the radio's range
constexpr int kHidden = shell::kFieldHidden;

struct FieldTemplate {
  std::string_view label;
  bool padded;
  int column;
  int row;
  int access;  // before the squelch types and options decide
  bool typing;
  int first_choice;
  int last_choice;
  int prompt;
  int help_topic;
};

constexpr std::array<FieldTemplate, kModeFieldCount> kFieldTemplates = {{
    {"MODE ", false, 3, 3, 1, true, 0, 0, 11, 4500},
    {"NAME", true, 3, 5, 1, true, 0, 0, 1, 4501},
    {"Rx FREQUENCY", true, 3, 7, 0, true, 0, 0, kByRange, 4503},
    {"Tx FREQUENCY", true, 3, 8, 0, true, 0, 0, kByRange, 4504},
    {"Rx SQUELCH TYPE", true, 3, 10, 0, false, 1, 4, 7, 4507},
    {"Rx CODE", true, 4, 11, kHidden, true, 0, 0, 25, 4508},
    {"", false, 33, 11, kHidden, false, 0, 0, 7, 4508},
    {"Rx CODE", true, 4, 11, kHidden, true, 0, 0, 26, 4509},
    {"Tx SQUELCH TYPE", true, 3, 12, 0, false, 1, 4, 7, 4507},
    {"Tx CODE", true, 4, 13, kHidden, true, 0, 0, 25, 4508},
    {"", false, 33, 13, kHidden, false, 0, 0, 7, 4508},
    {"Tx CODE", true, 4, 13, kHidden, true, 0, 0, 26, 4509},
    {"OP SELECT SCAN", true, 44, 7, kHidden, false, 8, 9, 5, 4510},
    {"SIGNALING BLOCK", true, 44, 8, kHidden, false, 8, 9, 5, 4510},
}};

// Access of the tone, tone-code and digital-code fields of one direction.
struct CodeAccess {
  int tone;
  int tone_code;
  int digital;
};

CodeAccess CodeAccessOf(SquelchType type) {
  switch (type) {
    case SquelchType::kTq:
      return {shell::kFieldEditable, shell::kFieldShown, kHidden};
    case SquelchType::kDtq:
    case SquelchType::kInvertedDtq:
      return {kHidden, kHidden, shell::kFieldEditable};
    default:
      return {kHidden, kHidden, kHidden};
  }
}

// One direction's squelch fields: the type, then tone, tone code and digital code.
void FillDirection(ModeView& view, int type_field, SquelchType type,
                   const codeplug::SquelchCode& code) {
  Field(view.fields, type_field).value = SquelchChoice(view.choices, type);
  const CodeAccess access = CodeAccessOf(type);
  Field(view.fields, type_field + 1).value = codeplug::ShownTone(code);
  Field(view.fields, type_field + 1).access = access.tone;
  Field(view.fields, type_field + 2).value = codeplug::ShownTqCode(code);
  Field(view.fields, type_field + 2).access = access.tone_code;
  Field(view.fields, type_field + 3).value = codeplug::ShownDigitalCode(code);
  Field(view.fields, type_field + 3).access = access.digital;
}

std::string OptionChoice(const shell::ChoiceList& choices, bool enabled) {
  return choices[static_cast<std::size_t>(kOptionDisabledChoice - 1 + (enabled ? 1 : 0))];
}

}  // namespace

shell::ChoiceList ModeChoices() {
  return {"Carrier",  "    TTQ",   "    DTQ",   "INV.DTQ",  "Blank",
          "   Blank", "Not Avail", " Disabled", "  Enabled"};
}

shell::FieldList ModeFields(const codeplug::CodeplugImage& image) {
  const int frequency_prompt = codeplug::RangeWindowOf(image.radio_wide.range_code).prompt;
  shell::FieldList fields;
  fields.reserve(kModeFieldCount);
  for (const FieldTemplate& field : kFieldTemplates) {
    shell::FieldDescriptor f;
    f.label = field.padded ? shell::PadLabel(field.label, kLabelWidth) : std::string(field.label);
    f.column = field.column;
    f.row = field.row;
    f.access = field.access;
    f.upper_case = true;
    f.typing = field.typing;
    f.first_choice = field.first_choice;
    f.last_choice = field.last_choice;
    f.layout = shell::kValueAfterLabel;
    f.prompt = field.prompt == kByRange ? frequency_prompt : field.prompt;
    f.help_topic = field.help_topic;
    fields.push_back(std::move(f));
  }
  return fields;
}

void RepairModeSquelch(codeplug::ModeRecord& mode) {
  if (!codeplug::IsKnownSquelchType(mode.receive_squelch))
    mode.receive_squelch = SquelchType::kCarrier;
  if (!codeplug::IsKnownSquelchType(mode.transmit_squelch)) {
    mode.transmit_squelch = SquelchType::kCarrier;
  }
}

void FillModeFields(ModeView& view, const codeplug::CodeplugImage& image) {
  const codeplug::ModeRecord& m = image.personality.mode(view.mode);
  const codeplug::ModeAux& aux = image.radio_wide.aux(view.mode);
  const codeplug::RadioWideRecord& r = image.radio_wide;
  const std::string& model = image.personality.model_number;
  Field(view.fields, kModeNumber).value = ModeNumberText(view.mode);
  Field(view.fields, kModeName).value = "MODE " + ModeNumberText(view.mode);
  Field(view.fields, kRxFrequency).value = codeplug::ShownFrequency(m.receive_frequency, model);
  Field(view.fields, kTxFrequency).value = codeplug::ShownFrequency(m.transmit_frequency, model);
  FillDirection(view, kRxSquelchType, m.receive_squelch, m.receive_code);
  FillDirection(view, kTxSquelchType, m.transmit_squelch, m.transmit_code);
  shell::FieldDescriptor& scan = Field(view.fields, kOpSelectScan);
  scan.value = OptionChoice(view.choices, m.op_select_scan != 0);
  scan.access =
      r.scan_available != 0 && r.non_priority_modes == 0 ? shell::kFieldEditable : kHidden;
  shell::FieldDescriptor& signalling = Field(view.fields, kSignalingBlock);
  signalling.value =
      OptionChoice(view.choices, aux.signalling_block == codeplug::kModeUsesSignalling);
  signalling.access =
      image.signalling_type == codeplug::SignallingType::kNone ? kHidden : shell::kFieldEditable;
}

std::string SquelchChoice(const shell::ChoiceList& choices, codeplug::SquelchType type) {
  const int value = static_cast<int>(type);
  const int choice = value >= 1 && value <= 4 ? 5 - value : 1;
  return choices[static_cast<std::size_t>(choice - 1)];
}

std::string ModeNumberText(int mode) {
  return codeplug::FormatText("%03d", mode);
}

}  // namespace zn::editor
