/*
 * Runs the form that gives an empty logic board its first codeplug. The fields depend on each
 * other from top to bottom: confirming a model name drops the number and range, confirming a
 * number drops the range, and BuildListOnEntry refills a dropped list when its field is next
 * entered. The check functions copy confirmed text into BlankBoardContext, and BuildAndProgram
 * works from that context, not from the text on the screen. It builds, encodes and writes in that
 * order, going on only while the result is 0.
 */
#include "transfer/blank_board_init.h"

#include <array>
#include <string>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/number_text.h"
#include "codeplug/raw_image.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/colours.h"
#include "shell/field_screen.h"
#include "shell/input.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"
#include "transfer/blank_board_pickers.h"
#include "transfer/program_codeplug.h"
#include "transfer/radio_error.h"

namespace zn::transfer {
namespace {

constexpr shell::KeyBarSet kSet = shell::keybar::service::kDefaultModel;
constexpr std::string_view kTag = ":DFLT MODEL";
constexpr shell::Topic kBlankBoardTopic = shell::topic::kBlankBoard;
constexpr std::string_view kInvalidSerial = "Invalid Serial Number.";

enum Field : int { kNameField = 1, kNumberField, kRangeField, kSerialField, kTitleField };

// The widths of the values: a cleared model number is 16 blanks, a cleared range 13.
constexpr std::size_t kNameWidth = 17;
constexpr std::size_t kNumberWidth = 16;
constexpr std::size_t kRangeWidth = 13;
constexpr std::size_t kSerialWidth = 10;

// State shared by the fields, the key handlers and BlankBoardInit, which fills the first three
// members by position, so their order matters. An empty numbers or ranges list tells
// BuildListOnEntry to build it. The name starts as the model description, so numbers can be listed
// at once.
struct BlankBoardContext {
  shell::RunState& rs;
  link::BusLink& bus;
  codeplug::CodeplugImage& image;
  PickerList names = ModelNameList();
  PickerList numbers;
  PickerList ranges;
  std::string name = std::string(codeplug::kModelDescription);
  std::string number;
  std::string range;
  std::string serial = std::string(kSerialWidth, ' ');
  bool written = false;
};
using Screen = shell::FieldScreen<BlankBoardContext>;

// Pads but does not cut: "AB" at width 4 gains two blanks, while a text longer than width comes
// back whole.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// Text and list go together: the empty list makes BuildListOnEntry build a new one, and a kept
// list would let the earlier number's ranges pass CheckRange.
void ClearRange(BlankBoardContext& c) {
  c.range.clear();
  c.ranges.clear();
}
void ClearNumber(BlankBoardContext& c) {
  c.number.clear();
  c.numbers.clear();
  ClearRange(c);
}

// The new entry is padded to the length of the text it replaces, so a shorter entry still fills
// the field.
shell::Stepped StepIn(const PickerList& list, std::string_view text, bool up) {
  const std::optional<std::string> next = StepPicker(list, text, up);
  if (!next) return {};  // no list: the engine beeps
  return {Padded(*next, text.size())};
}
shell::Stepped StepName(const BlankBoardContext& c, std::string_view text, bool up) {
  return StepIn(c.names, text, up);
}
shell::Stepped StepNumber(const BlankBoardContext& c, std::string_view text, bool up) {
  return StepIn(c.numbers, text, up);
}
shell::Stepped StepRange(const BlankBoardContext& c, std::string_view text, bool up) {
  return StepIn(c.ranges, text, up);
}

bool InList(const PickerList& list, const std::string& value) {
  for (const std::string& entry : list) {
    if (entry == value) return true;
  }
  return false;
}

// The field text carries padding blanks and InList compares exactly, so the right end is trimmed
// first. The result is Refilled, where CheckRange gives Accepted, because the values behind the
// number and range fields have changed too.
shell::Checked CheckName(BlankBoardContext& c, std::string_view text) {
  const std::string value(codeplug::TrimRight(text));
  if (!InList(c.names, value)) return shell::Refused();
  c.name = value;
  ClearNumber(c);
  return shell::Refilled();
}

// Confirming the same number again also drops the range. The next entry into the range field then
// rebuilds the list and, if it has entries, resets the serial number, which must be typed again
// before F8 will program.
shell::Checked CheckNumber(BlankBoardContext& c, std::string_view text) {
  const std::string value(codeplug::TrimRight(text));
  if (!InList(c.numbers, value)) return shell::Refused();
  c.number = value;
  ClearRange(c);
  return shell::Refilled();
}

shell::Checked CheckRange(BlankBoardContext& c, std::string_view text) {
  const std::string value(codeplug::TrimRight(text));
  if (!InList(c.ranges, value)) return shell::Refused();
  c.range = value;
  return shell::Accepted();
}

// The text is tested as it stands, without trimming, and a refused one leaves the serial number in
// both the context and the run state as it was.
shell::Checked CheckSerial(BlankBoardContext& c, std::string_view text) {
  if (!codeplug::IsValidSerialNumber(text)) return shell::Refused();
  c.serial = std::string(text);
  c.rs.radio_serial = c.serial;
  return shell::Accepted();
}

shell::FieldDescriptor Picker(std::string label, int row, std::size_t width) {
  return {.label = std::move(label),
          .column = 20,
          .row = row,
          .value = std::string(width, ' '),
          .first_choice = 1,
          .prompt = shell::prompt::kArrowsToSelect,
          .help_topic = kBlankBoardTopic};
}

const std::array<shell::FieldRow<BlankBoardContext>, 5> kFields = {{
    {.id = kNameField,
     .look = Picker("Model Name > ", 5, kNameWidth),
     .fill = [](const BlankBoardContext& c) { return Padded(c.name, kNameWidth); },
     .check = CheckName,
     .step = StepName},
    {.id = kNumberField,
     .look = Picker("Model Number > ", 7, kNumberWidth),
     .fill = [](const BlankBoardContext& c) { return Padded(c.number, kNumberWidth); },
     .check = CheckNumber,
     .step = StepNumber},
    {.id = kRangeField,
     .look = Picker("Range > ", 9, kRangeWidth),
     .fill = [](const BlankBoardContext& c) { return Padded(c.range, kRangeWidth); },
     .check = CheckRange,
     .step = StepRange},
    {.id = kSerialField,
     .look = {.label = "Serial Number > ",
              .column = 20,
              .row = 11,
              .value = std::string(kSerialWidth, ' '),
              .typing = true,
              .prompt = shell::prompt::kEnterSerialNumber,
              .help_topic = kBlankBoardTopic},
     .fill = [](const BlankBoardContext& c) { return c.serial; },
     .check = CheckSerial},
    {.id = kTitleField,
     .look = {.label = "BLANK BOARD INITIALIZATION",
              .column = 28,
              .row = 2,
              .access = shell::kFieldShown,
              .layout = shell::kValueUnderRule,
              .help_topic = kBlankBoardTopic}},
}};

// A picker's list is built the first time its field is entered after it was cleared; a range
// list with entries starts the serial number again from the placeholder.
shell::KeyDone BuildListOnEntry(Screen& s) {
  BlankBoardContext& c = s.ctx();
  if (s.current() == kNumberField && c.numbers.empty()) c.numbers = ModelNumberList(c.name);
  if (s.current() != kRangeField || !c.ranges.empty()) return shell::KeyDone::kStay;
  c.ranges = RangeList(c.number);
  // With no number chosen, RangeList gives an empty list: the serial number is left alone and the
  // next entry into this field tries the build again.
  if (c.ranges.empty()) return shell::KeyDone::kStay;
  c.serial = std::string(codeplug::kSerialPlaceholder);
  s.field(kSerialField).value = c.serial;
  s.DrawValue(kSerialField);
  return shell::KeyDone::kStay;
}

void RefuseProgramming(shell::RunState& rs, std::string_view why) {
  shell::Beep(rs);
  if (why.empty()) return;
  shell::SetStatusLines(rs, why);
  shell::ShowStatus(rs, false, false, shell::status::kKept);
}

// F8: the default codeplug of the chosen model, range and serial number, written with force. The
// serial number is checked again here, so that nothing but a valid one is ever written.
shell::KeyDone BuildAndProgram(Screen& s) {
  BlankBoardContext& c = s.ctx();
  shell::RunState& rs = c.rs;
  // The placeholder is tested by itself, so it is refused whatever IsValidSerialNumber says of it.
  if (c.serial == codeplug::kSerialPlaceholder || !codeplug::IsValidSerialNumber(c.serial)) {
    RefuseProgramming(rs, kInvalidSerial);
    return shell::KeyDone::kStay;
  }
  codeplug::BlankRawImage(c.image.raw);
  const std::optional<codeplug::RangeCode> range = ChosenRange(c.number, c.range);
  // A cleared range that was not chosen again matches no code; the empty reason makes the refusal
  // a beep without a message.
  if (!range) {
    RefuseProgramming(rs, "");
    return shell::KeyDone::kStay;
  }
  rs.model_number = c.number;
  rs.radio_serial = c.serial;
  codeplug::RadioErrorCode result =
      codeplug::BuildDefaultCodeplug(c.image, c.number, *range, c.serial);
  if (result == 0) result = codeplug::EncodeCodeplug(c.image);
  if (result == 0) {
    shell::ShowPrompt(rs, shell::prompt::kPleaseWait);
    // The block line and the bar stand on a clear body, where the transfer screens have them,
    // not between the field rows; a failure draws the screen again.
    shell::SetNormalColours(rs);
    rs.tty.SelectWindow(shell::BodyWindow);
    rs.tty.ClearWindow();
    result = WriteImageToRadio(rs, c.bus, c.image.raw, true);
  }
  if (result == 0) {
    c.written = true;
    return shell::KeyDone::kLeave;
  }
  ShowRadioError(rs, result);
  return shell::KeyDone::kRedraw;
}

shell::KeyDone BeepOnly(Screen& s) {
  shell::Beep(s.rs());
  shell::ClearStatus(s.rs());
  return shell::KeyDone::kStay;
}

constexpr std::array<shell::ScreenKeyRow<BlankBoardContext>, 2> kKeys = {{
    {shell::KeyF8, BuildAndProgram}, {shell::KeyF5, BeepOnly},  // no screen print here
}};

// BuildListOnEntry has to run before editing, because the step and check functions only read the
// lists and would find them empty.
const shell::FieldScreenDef<BlankBoardContext> kScreen = {
    .rules = {.set = kSet,
              .home = kNameField,
              .marks_codeplug = false,
              .dot_fill = false,
              .print_radio_lines = false},
    .fields = kFields,
    .keys = kKeys,
    .before_edit = BuildListOnEntry,
};

}  // namespace

BlankBoardOutcome BlankBoardInit(shell::RunState& rs, link::BusLink& bus,
                                 codeplug::CodeplugImage& image, shell::KeyBarSet caller_set) {
  const shell::ScreenScope scope(rs, kSet, kTag, caller_set);
  BlankBoardContext ctx{rs, bus, image};
  Screen screen(rs, kScreen, ctx);
  screen.Redraw();
  BlankBoardOutcome outcome;
  // The form is already drawn when the box asks. Without F2, Run is skipped and outcome keeps left
  // at kRedraw.
  if (shell::ErrorMessageBox(rs, shell::box::kConfirmBlankBoard, shell::kBoxContinueAbort) ==
      shell::KeyF2) {
    outcome.left = screen.Run();
  }
  // Run returns only what leaving did, so the written flag comes from the context, where a failed
  // attempt leaves it false.
  outcome.written = ctx.written;
  return outcome;
}

}  // namespace zn::transfer
