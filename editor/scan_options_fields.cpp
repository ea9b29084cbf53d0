/*
 * Builds the field table of the radio-wide scan options screen and the texts its fields show. Each
 * row joins a look (label, place, choices, prompt, help) to the functions that fill, check and
 * step the field; the fill functions are here, the others come from scan_options_checks. A value
 * goes from image.radio_wide through a fill function to the screen, and an accepted edit goes back
 * through the check. There are two tables, one for models of class 0 and one for the rest, and
 * they differ just in the two fields the model decides.
 */
#include "editor/scan_options_fields.h"
#include "editor/editor_screen.h"

#include <array>

#include "codeplug/number_text.h"
#include "editor/scan_options_checks.h"

namespace zn::editor {
namespace {

using Ctx = ScanOptionsContext;

constexpr int kLeftColumn = 5;
constexpr int kRightColumn = 41;
constexpr int kQuartersPerSecond = 4;

// The arguments of EditorLook by name, so that a row states what is particular to it and leaves
// the rest to the defaults. Designated initialisers must follow the order of these members, so
// moving a member means reordering the rows too.
struct LookRule {
  std::string_view label;
  int pad;
  int column;
  int row;
  int access = shell::kFieldEditable;
  bool typing = false;
  // 0 for both first and last stands for no choices; the hangtimes, the heading and the fields
  // decided by the model have it.
  int first_choice = 0;
  int last_choice = 0;
  shell::Prompt prompt = shell::prompt::kArrowsToSelect;
  shell::Topic help_topic = shell::topic::kRadioWideModel;
};

shell::FieldDescriptor Look(const LookRule& r) {
  return EditorLook(r.label, r.pad, r.column, r.row, r.access, r.typing, r.first_choice,
                    r.last_choice, r.prompt, r.help_topic);
}

// `first` counts from 1 and the list from 0. For the hang-up box (first 7) a flag of 0 gives index
// 6, " CSQ Scan", and 1 gives index 7, "Stop Scan". Any other non-zero flag also shows the second
// choice, so an odd byte in the codeplug cannot index past the field's range.
std::string Choice(const Ctx& c, int first, int flag) {
  return c.choices[static_cast<std::size_t>(first - 1 + (flag != 0 ? 1 : 0))];
}

// The record member and the first choice are template arguments, so each choice field gets a plain
// function of the context to put in its row. First must be the same choice that RuleOf gives for
// the field, or the screen would show one text and store by another.
template <std::uint8_t codeplug::RadioWideRecord::*Option, int First>
std::string ChoiceValue(const Ctx& c) {
  return Choice(c, First, c.image.radio_wide.*Option);
}

std::string RxHangtimeValue(const Ctx& c) {
  return HangtimeText(c.image.radio_wide.rx_hangtime);
}
std::string TxHangtimeValue(const Ctx& c) {
  return HangtimeText(c.image.radio_wide.tx_hangtime);
}

using R = codeplug::RadioWideRecord;

// The table of one model class: class 0 shows NON-PRIORITY MODES and PRIORITY MODE view-only.
std::array<ScanOptionsRow, kScanOptionsFieldCount> MakeTable(bool model_decides) {
  // With no range there is nothing to step through, but the fill functions below keep their own
  // first choice, so the value is still shown. Access stays at its default; it is CheckScanChoice
  // and StepScanChoice that turn an edit down.
  const int np_first = model_decides ? 0 : kNonPriorityChoice;
  const int pm_first = model_decides ? 0 : kPriorityModeChoice;
  const shell::Prompt model_prompt =
      model_decides ? shell::prompt::kViewOnly : shell::prompt::kArrowsToSelect;
  // The rows stand in the order of their ids, 1 to 11. A new field needs its enumerator, its row
  // and a higher kScanOptionsFieldCount together: with too low a count this does not compile, and
  // with too high a one empty rows are left at the end.
  return {{
      {.id = kChannelScanHeading,
       .look = Look({.label = "CHANNEL SCAN",
                     .pad = 0,
                     .column = 4,
                     .row = 6,
                     .access = shell::kFieldShown})},
      {.id = kNonPriorityModes,
       .look = Look({.label = "NON-PRIORITY MODES",
                     .pad = 22,
                     .column = kLeftColumn,
                     .row = 7,
                     .first_choice = np_first,
                     .last_choice = np_first == 0 ? 0 : np_first + 1,
                     .prompt = model_prompt,
                     .help_topic = shell::topic::kScanNonPriorityModes}),
       .fill = ChoiceValue<&R::non_priority_modes, kNonPriorityChoice>,
       .check = CheckScanChoice<kNonPriorityModes>,
       .step = StepScanChoice<kNonPriorityModes>},
      {.id = kPriorityMode,
       .look = Look({.label = "PRIORITY MODE",
                     .pad = 22,
                     .column = kLeftColumn,
                     .row = 8,
                     .first_choice = pm_first,
                     .last_choice = pm_first == 0 ? 0 : pm_first + 1,
                     .prompt = model_prompt,
                     .help_topic = shell::topic::kScanPriorityMode}),
       .fill = ChoiceValue<&R::priority_mode, kPriorityModeChoice>,
       .check = CheckScanChoice<kPriorityMode>,
       .step = StepScanChoice<kPriorityMode>},
      {.id = kPrioritySampleRate,
       .look = Look({.label = "PRIORITY SAMPLE RATE",
                     .pad = 28,
                     .column = kLeftColumn,
                     .row = 9,
                     .first_choice = kSampleRateChoice,
                     .last_choice = kSampleRateChoice + 1,
                     .help_topic = shell::topic::kScanPrioritySampleRate}),
       .fill = ChoiceValue<&R::priority_sample_rate, kSampleRateChoice>,
       .check = CheckScanChoice<kPrioritySampleRate>,
       .step = StepScanChoice<kPrioritySampleRate>},
      {.id = kPriorityAlertTone,
       .look = Look({.label = "PRIORITY ALERT TONE",
                     .pad = 24,
                     .column = kLeftColumn,
                     .row = 10,
                     .first_choice = kScanFlagChoice,
                     .last_choice = kScanFlagChoice + 1,
                     .help_topic = shell::topic::kScanPriorityAlertTone}),
       .fill = ChoiceValue<&R::priority_alert_tone, kScanFlagChoice>,
       .check = CheckScanChoice<kPriorityAlertTone>,
       .step = StepScanChoice<kPriorityAlertTone>},
      {.id = kCarrierSquelchScan,
       .look = Look({.label = "CARRIER SQUELCH SCAN",
                     .pad = 24,
                     .column = kLeftColumn,
                     .row = 11,
                     .first_choice = kScanFlagChoice,
                     .last_choice = kScanFlagChoice + 1,
                     .help_topic = shell::topic::kScanCarrierSquelch}),
       .fill = ChoiceValue<&R::carrier_squelch_scan, kScanFlagChoice>,
       .check = CheckScanChoice<kCarrierSquelchScan>,
       .step = StepScanChoice<kCarrierSquelchScan>},
      {.id = kHangUpBoxOperation,
       .look = Look({.label = "HANG UP BOX OPERATION",
                     .pad = 23,
                     .column = kLeftColumn,
                     .row = 12,
                     .first_choice = kHangUpBoxChoice,
                     .last_choice = kHangUpBoxChoice + 1,
                     .help_topic = shell::topic::kScanHangUpBox}),
       .fill = ChoiceValue<&R::hang_up_box_operation, kHangUpBoxChoice>,
       .check = CheckScanChoice<kHangUpBoxOperation>,
       .step = StepScanChoice<kHangUpBoxOperation>},
      {.id = kMinimumHoleSize,
       .look = Look({.label = "MINIMUM HOLE SIZE",
                     .pad = 24,
                     .column = kLeftColumn,
                     .row = 13,
                     .first_choice = kScanFlagChoice,
                     .last_choice = kScanFlagChoice + 1,
                     .help_topic = shell::topic::kScanMinimumHoleSize}),
       .fill = ChoiceValue<&R::minimum_hole_size, kScanFlagChoice>,
       .check = CheckScanChoice<kMinimumHoleSize>,
       .step = StepScanChoice<kMinimumHoleSize>},
      {.id = kScanSerialNumber,
       .look = Look({.label = "SERIAL NUMBER",
                     .pad = 22,
                     .column = kLeftColumn,
                     .row = 14,
                     .access = shell::kFieldHidden,
                     .prompt = shell::prompt::kEnterSerialNumber,
                     .help_topic = shell::topic::kRadioWideMtq})},
      {.id = kRxHangtime,
       .look = Look({.label = "RX HANGTIME (seconds)",
                     .pad = 24,
                     .column = kRightColumn,
                     .row = 7,
                     .typing = true,
                     .help_topic = shell::topic::kScanRxHangtime}),
       .fill = RxHangtimeValue,
       .check = CheckHangtime<kRxHangtime>,
       .step = StepHangtime},
      {.id = kTxHangtime,
       .look = Look({.label = "TX HANGTIME (seconds)",
                     .pad = 24,
                     .column = kRightColumn,
                     .row = 8,
                     .typing = true,
                     .help_topic = shell::topic::kScanTxHangtime}),
       .fill = TxHangtimeValue,
       .check = CheckHangtime<kTxHangtime>,
       .step = StepHangtime},
  }};
}

}  // namespace

// The k...Choice constants are positions in this list, counted from 1, so an entry put in or moved
// shifts the ranges after it. " Op Select" stands in it twice, as choice 3 and choice 5, which is
// why a text has to be matched within its own field's range and not over the whole list.
shell::ChoiceList ScanOptionsChoices() {
  return {"Disabled",   " Enabled",  " Op Select", "Mode Slave", " Op Select",
          "  Sel Mode", " CSQ Scan", "Stop Scan",  " Low",       "High"};
}

// Both tables are built on the first call and live until the program ends, so the span handed out
// stays valid after the return.
std::span<const ScanOptionsRow> ScanOptionsFieldTable(int model_class) {
  static const std::array<ScanOptionsRow, kScanOptionsFieldCount> by_model = MakeTable(true);
  static const std::array<ScanOptionsRow, kScanOptionsFieldCount> by_user = MakeTable(false);
  // The same test on class 0 is made by FollowsTheModel in scan_options_checks.cpp; the two must
  // agree, or a field shown as view-only could be edited.
  return model_class == 0 ? by_model : by_user;
}

// Used both to fill a field and to show an accepted edit, so the two look alike. 9 gives "2.25"
// after four blanks, as wide as "Disabled"; 255 gives 63.75.
std::string HangtimeText(int quarter_seconds) {
  if (quarter_seconds == 0) return "Disabled";
  return codeplug::FormatText("%8.2f", static_cast<double>(quarter_seconds) / kQuartersPerSecond);
}

}  // namespace zn::editor
