#include "editor/mtq_fields.h"
#include "editor/editor_screen.h"

#include <array>
#include <cmath>

#include "codeplug/digital_code.h"
#include "codeplug/number_text.h"
#include "codeplug/tone_code.h"
#include "editor/mtq_checks.h"

namespace zn::editor {
namespace {

using Ctx = MtqContext;
using codeplug::Direction;
using codeplug::SquelchType;

// Each direction takes two screen rows, its type here and its code on the next: 8 and 9 for
// receive, 11 and 12 for transmit.
constexpr int kRxRow = 8;
constexpr int kTxRow = 11;

struct LookRule {
  std::string_view label;
  int pad;
  int column;
  int row;
  bool typing = false;
  int first_choice = 0;
  int last_choice = 0;
  shell::Prompt prompt = shell::prompt::kArrowsToEnable;
  shell::Topic help_topic = shell::topic::kMtqConfiguration;
  int access = shell::kFieldEditable;
};

shell::FieldDescriptor Look(const LookRule& r) {
  return EditorLook(r.label, r.pad, r.column, r.row, r.access, r.typing, r.first_choice,
                    r.last_choice, r.prompt, r.help_topic);
}

// A read-only counterpart of the function in the checks, since filling a field must not change the
// context.
const MtqDirectionView& ViewOf(const Ctx& c, Direction d) {
  return d == Direction::kReceive ? c.rx : c.tx;
}

// Choices are numbered from 1, the list from 0. Passing 0 would wrap round to a huge index.
std::string Choice(const Ctx& c, int n) {
  return c.choices[static_cast<std::size_t>(n - 1)];
}

std::string NumberValue(const Ctx& c) {
  return codeplug::FormatText("%02d", c.entry);
}
std::string EnabledValue(const Ctx& c) {
  // Relies on Enabled following Disabled directly in the list: 7 + 0 or 7 + 1.
  return Choice(c, kMtqDisabledChoice + (MtqEntryEnabled(c) ? 1 : 0));
}
std::string NameValue(const Ctx& c) {
  return codeplug::FormatText("MTQ %02d", c.entry);
}
template <Direction D>
std::string TypeValue(const Ctx& c) {
  return Choice(c, ViewOf(c, D).choice);
}
template <Direction D>
std::string ToneValue(const Ctx& c) {
  return ViewOf(c, D).tone;
}
template <Direction D>
std::string ToneCodeValue(const Ctx& c) {
  // Worked out from the shown text, not the stored code, so it follows a blanked tone at once. "
  // 67.0" is looked up as 670 tenths; a blank tone or one with no table code gives "--".
  const std::optional<double> hz = codeplug::ReadNumber(ViewOf(c, D).tone);
  if (!hz) return "--";
  return std::string(
      codeplug::TqCodeOfTenths(static_cast<int>(std::lround(*hz * 10.0))).value_or("--"));
}
template <Direction D>
std::string DigitalValue(const Ctx& c) {
  return ViewOf(c, D).digital;
}

// Hides everything but the number and the flag of a disabled entry, leaving the flag reachable to
// enable it again.
int ShownWhenEnabled(const Ctx& c) {
  return MtqEntryEnabled(c) ? shell::kFieldEditable : shell::kFieldHidden;
}
template <Direction D>
int ToneAccess(const Ctx& c) {
  // The tone and digital fields share a screen row. Their conditions exclude each other, so at
  // most one of them is shown, and with Carrier neither is.
  return MtqEntryEnabled(c) && ViewOf(c, D).choice == kTqChoice ? shell::kFieldEditable
                                                                : shell::kFieldHidden;
}
template <Direction D>
int DigitalAccess(const Ctx& c) {
  const int choice = ViewOf(c, D).choice;
  const bool digital = choice == kDtqChoice || choice == kInvertedDtqChoice;
  return MtqEntryEnabled(c) && digital ? shell::kFieldEditable : shell::kFieldHidden;
}

// The four fields of one direction, from its type's field and row.
template <Direction D>
std::array<MtqRow, 4> DirectionRows(MtqField type_field, std::string_view type_label,
                                    std::string_view code_label, int row) {
  return {{
      {.id = type_field,
       .look = Look({.label = type_label,
                     .pad = 21,
                     .column = 3,
                     .row = row,
                     .first_choice = kTqChoice,
                     .last_choice = kCarrierChoice,
                     .prompt = shell::prompt::kArrowsToSelectType,
                     .help_topic = shell::topic::kModeSquelchType}),
       .fill = TypeValue<D>,
       .access = ShownWhenEnabled,
       .check = CheckMtqType<D>,
       .step = StepMtqType<D>},
      {.id = type_field + 1,
       .look = Look({.label = code_label,
                     .pad = 19,
                     .column = 4,
                     .row = row + 1,
                     .typing = true,
                     .prompt = shell::prompt::kEnterTqCode,
                     .help_topic = shell::topic::kModeTone}),
       .fill = ToneValue<D>,
       .access = ToneAccess<D>,
       .check = CheckMtqTone<D>},
      {.id = type_field + 2,
       .look = Look({.label = "",
                     .pad = 0,
                     .column = 29,
                     .row = row + 1,
                     .prompt = shell::prompt::kArrowsToSelectType,
                     .help_topic = shell::topic::kModeTone}),
       .fill = ToneCodeValue<D>,
       .access = ToneAccess<D>},
      {.id = type_field + 3,
       .look = Look({.label = code_label,
                     .pad = 23,
                     .column = 4,
                     .row = row + 1,
                     .typing = true,
                     .prompt = shell::prompt::kEnterDtqCode,
                     .help_topic = shell::topic::kModeDigitalCode}),
       .fill = DigitalValue<D>,
       .access = DigitalAccess<D>,
       .check = CheckMtqDigital<D>},
  }};
}

std::array<MtqRow, kMtqFieldCount> MakeTable() {
  const auto rx =
      DirectionRows<Direction::kReceive>(kRxMtqType, "RX Squelch Type", "Rx Code", kRxRow);
  const auto tx =
      DirectionRows<Direction::kTransmit>(kTxMtqType, "TX Squelch Type", "Tx Code", kTxRow);
  return {{
      {.id = kMtqNumber,
       .look = Look({.label = "MTQ ",
                     .pad = 0,
                     .column = 3,
                     .row = 4,
                     .typing = true,
                     .prompt = shell::prompt::kEnterValue,
                     .access = shell::kFieldShown}),
       .fill = NumberValue},
      {.id = kMtqEnabled,
       .look = Look({.label = "",
                     .pad = 14,
                     .column = 9,
                     .row = 4,
                     .first_choice = kMtqDisabledChoice,
                     .last_choice = kMtqDisabledChoice + 1,
                     .prompt = shell::prompt::kArrowsToSelect}),
       .fill = EnabledValue,
       .check = CheckMtqEnabled,
       .step = StepMtqEnabled},
      {.id = kMtqName,
       .look = Look({.label = "MTQ Name",
                     .pad = 22,
                     .column = 3,
                     .row = 6,
                     .prompt = shell::prompt::kViewOnly}),
       .fill = NameValue,
       .access = ShownWhenEnabled},
      rx[0],
      rx[1],
      rx[2],
      rx[3],
      tx[0],
      tx[1],
      tx[2],
      tx[3],
  }};
}

// What a direction's fields show for a stored type and code.
MtqDirectionView ViewOfStored(SquelchType& type, const codeplug::SquelchCode& code) {
  if (!codeplug::IsKnownSquelchType(type)) type = SquelchType::kCarrier;
  // Starts with Carrier and both blank forms, so a code field that does not belong to the stored
  // type stays blank.
  MtqDirectionView v;
  v.choice = ChoiceOfSquelchType(type);
  if (type == SquelchType::kTq) v.tone = codeplug::ShownTone(code);
  if (type == SquelchType::kDtq || type == SquelchType::kInvertedDtq) {
    v.digital = codeplug::ShownDigitalCode(code);
  }
  return v;
}

}  // namespace

// The order is fixed by the choice constants, which are positions in this list from 1. The four
// squelch types are all seven characters wide, the length the type check compares.
shell::ChoiceList MtqChoices() {
  return {"     TQ", "    DTQ",     "INV.DTQ",  "Carrier",
          "Blank",   "Blank      ", "Disabled", " Enabled"};
}

std::span<const MtqRow> MtqFieldTable() {
  // Built on the first call, so it is ready even when another file's global screen definition asks
  // for it during start-up. The returned span stays valid because the table lives as long as the
  // program.
  static const std::array<MtqRow, kMtqFieldCount> table = MakeTable();
  return table;
}

bool MtqEntryEnabled(const MtqContext& c) {
  // Any value other than 0 counts as enabled. The entry number must be at least 1, or the index
  // wraps.
  return c.image.radio_wide.mtq_enabled[static_cast<std::size_t>(c.entry - 1)] != 0;
}

// Overwrites both views, so anything only shown is lost: a type stepped to DTQ with no code comes
// back as Carrier, and a code blanked on screen reappears from the stored entry.
void ShowMtqEntry(MtqContext& c) {
  codeplug::MtqEntry& e = c.image.personality.mtq(c.entry);
  c.rx = ViewOfStored(e.receive_squelch, e.receive_code);
  c.tx = ViewOfStored(e.transmit_squelch, e.transmit_code);
}

SquelchType SquelchTypeOfChoice(int choice) {
  switch (choice) {
    case kTqChoice:
      return SquelchType::kTq;
    case kDtqChoice:
      return SquelchType::kDtq;
    case kInvertedDtqChoice:
      return SquelchType::kInvertedDtq;
    // Takes in choice 4 and any number outside the types, such as the blank forms 5 and 6.
    default:
      return SquelchType::kCarrier;
  }
}

// The inverse of the function above for the four squelch types; the two switches must be extended
// together.
int ChoiceOfSquelchType(SquelchType type) {
  switch (type) {
    case SquelchType::kTq:
      return kTqChoice;
    case SquelchType::kDtq:
      return kDtqChoice;
    case SquelchType::kInvertedDtq:
      return kInvertedDtqChoice;
    default:
      return kCarrierChoice;
  }
}

}  // namespace zn::editor
