#include "editor/mode_utility_fields.h"

#include <array>

#include "codeplug/mode_operations.h"
#include "codeplug/number_text.h"
#include "editor/mode_utility_checks.h"

namespace zn::editor {
namespace {

using Ctx = ModeUtilityContext;
using Op = ModeUtility;

constexpr int kEdit = shell::kFieldEditable;
constexpr int kShown = shell::kFieldShown;
constexpr int kHidden = shell::kFieldHidden;

// These bounds serve both as positions in ModeUtilityChoices, counted from 1, and as values of
// ModeUtility, which is cast to and from them. The list and the enum must therefore change
// together.
constexpr int kFirstOperationChoice = 3;
constexpr int kLastOperationChoice = 6;
constexpr int kNoChoice = 1;
constexpr int kYesChoice = 2;

constexpr std::string_view kConventional = "Conventional";
constexpr std::string_view kNo = "N";

// Every field starts hidden, in capitals, with typing, its value after its label and prompt 5.
struct LookSpec {
  std::string_view label;
  int width;
  int column;
  int row;
  int access = kHidden;
  bool typing = true;
  shell::Prompt prompt = shell::prompt::kArrowsToEnable;
  shell::Topic help_topic = shell::topic::kModeUtility;
  std::string_view value = {};
  int first_choice = 0;
  int last_choice = 0;
};

shell::FieldDescriptor Look(const LookSpec& s) {
  return {
      .label = shell::PadLabel(s.label, static_cast<std::size_t>(s.width)),
      .column = s.column,
      .row = s.row,
      .value = std::string(s.value),
      .access = s.access,
      .upper_case = true,
      .typing = s.typing,
      .first_choice = s.first_choice,
      .last_choice = s.last_choice,
      .layout = shell::kValueAfterLabel,
      .prompt = s.prompt,
      .help_topic = s.help_topic,
  };
}

// A mode-number field, typed, with the mode-number prompt.
LookSpec ModeNumberLook(std::string_view label, int row, shell::Topic help_topic) {
  return {.label = label,
          .width = 28,
          .column = 4,
          .row = row,
          .prompt = shell::prompt::kEnterModeNumber,
          .help_topic = help_topic};
}
// The name of the mode the field above names, shown but never visited.
LookSpec NameLook(int row) {
  return {.label = "Name", .width = 22, .column = 5, .row = row};
}

// An unset number shows as three blanks and not as "000", which would look like a mode; 7 gives
// "007".
std::string NumberText(int n) {
  return n == 0 ? std::string(3, ' ') : codeplug::FormatText("%03d", n);
}

template <ModeUtilityField F>
std::string NumberValue(const Ctx& c) {
  return NumberText(NumberOf(c, F));
}
// Takes the number field as its argument, though NumberOf would give the same integer for the name
// field.
template <ModeUtilityField F>
std::string NameValue(const Ctx& c) {
  return UtilityModeName(NumberOf(c, F));
}
std::string OperationValue(const Ctx& c) {
  return OperationText(c, c.operation);
}
// The name the first new mode will have: the place after the one inserted after.
std::string NewModeNameValue(const Ctx& c) {
  // Inserting after mode 5 shows "MODE   6". The test for 0 keeps an unset place blank, where
  // adding 1 would name mode 1.
  return c.add_after == 0 ? UtilityModeName(0) : UtilityModeName(c.add_after + 1);
}
std::string AddCountValue(const Ctx& c) {
  return codeplug::FormatText("%03d", c.add_count);
}

// Fields belong to one operation: shown with `Access` while it is the current one.
template <Op O, int Access>
int AccessFor(const Ctx& c) {
  // Both values are template arguments, so each combination is a plain function whose address fits
  // in the table.
  return c.operation == O ? Access : kHidden;
}

const std::array<ModeUtilityRow, kModeUtilityFieldCount>& Table() {
  static const std::array<ModeUtilityRow, kModeUtilityFieldCount> table = {{
      {.id = kUtility,
       .look = Look({.label = "UTILITY",
                     .width = 20,
                     .column = 4,
                     .row = 5,
                     .access = kEdit,
                     .typing = false,
                     .prompt = shell::prompt::kArrowsToSelectType,
                     .first_choice = kFirstOperationChoice,
                     .last_choice = kLastOperationChoice}),
       .fill = OperationValue,
       .check = CheckOperation,
       .step = StepOperation},
      {.id = kModeType,
       .look = Look({.label = "Mode Type",
                     .width = 19,
                     .column = 4,
                     .row = 6,
                     .access = kShown,
                     .typing = false,
                     .value = kConventional})},
      {.id = kAddInsertAfter,
       .look = Look(ModeNumberLook("Insert After Mode", 7, shell::topic::kUtilityInsertAfter)),
       .fill = NumberValue<kAddInsertAfter>,
       .access = AccessFor<Op::kAdd, kEdit>,
       .check = CheckModeNumber<kAddInsertAfter>},
      {.id = kAddInsertAfterName,
       .look = Look(NameLook(8)),
       .fill = NameValue<kAddInsertAfter>,
       .access = AccessFor<Op::kAdd, kShown>},
      {.id = kAddNewModeName,
       .look = Look({.label = "New Mode Name",
                     .width = 23,
                     .column = 4,
                     .row = 9,
                     .typing = false,
                     .prompt = shell::prompt::kViewOnly}),
       .fill = NewModeNameValue,
       .access = AccessFor<Op::kAdd, kShown>},
      {.id = kAddCopyFrom,
       .look = Look(ModeNumberLook("Copy From Mode", 10, shell::topic::kUtilityCopyFrom)),
       .fill = NumberValue<kAddCopyFrom>,
       .access = AccessFor<Op::kAdd, kEdit>,
       .check = CheckModeNumber<kAddCopyFrom>},
      {.id = kAddCopyFromName,
       .look = Look(NameLook(11)),
       .fill = NameValue<kAddCopyFrom>,
       .access = AccessFor<Op::kAdd, kShown>},
      {.id = kAddCopyScanList,
       .look = Look({.label = "Copy Scan List",
                     .width = 30,
                     .column = 4,
                     .row = 12,
                     .value = kNo,
                     .first_choice = kNoChoice,
                     .last_choice = kYesChoice})},
      {.id = kCopyFrom,
       .look = Look(ModeNumberLook("Mode To Copy From", 7, shell::topic::kUtilityCopyMode)),
       .fill = NumberValue<kCopyFrom>,
       .access = AccessFor<Op::kCopy, kEdit>,
       .check = CheckModeNumber<kCopyFrom>},
      {.id = kCopyFromName,
       .look = Look(NameLook(8)),
       .fill = NameValue<kCopyFrom>,
       .access = AccessFor<Op::kCopy, kShown>},
      {.id = kCopyTo,
       .look = Look(ModeNumberLook("Mode To Copy To", 9, shell::topic::kUtilityCopyMode)),
       .fill = NumberValue<kCopyTo>,
       .access = AccessFor<Op::kCopy, kEdit>,
       .check = CheckModeNumber<kCopyTo>},
      {.id = kCopyToName,
       .look = Look({.label = "New Mode Name", .width = 23, .column = 4, .row = 10}),
       .fill = NameValue<kCopyTo>},
      {.id = kCopyScanList,
       .look = Look({.label = "Copy Scan List",
                     .width = 30,
                     .column = 4,
                     .row = 11,
                     .value = kNo,
                     .first_choice = kNoChoice,
                     .last_choice = kYesChoice})},
      {.id = kDeleteMode,
       .look = Look(ModeNumberLook("Mode To Delete", 7, shell::topic::kUtilityDeleteMode)),
       .fill = NumberValue<kDeleteMode>,
       .access = AccessFor<Op::kDelete, kEdit>,
       .check = CheckModeNumber<kDeleteMode>},
      {.id = kDeleteModeName,
       .look = Look(NameLook(8)),
       .fill = NameValue<kDeleteMode>,
       .access = AccessFor<Op::kDelete, kShown>},
      {.id = kMoveMode,
       .look = Look(ModeNumberLook("Mode To Move", 7, shell::topic::kUtilityMoveMode)),
       .fill = NumberValue<kMoveMode>,
       .access = AccessFor<Op::kMove, kEdit>,
       .check = CheckModeNumber<kMoveMode>},
      {.id = kMoveModeName,
       .look = Look(NameLook(8)),
       .fill = NameValue<kMoveMode>,
       .access = AccessFor<Op::kMove, kShown>},
      {.id = kMoveInsertAfter,
       .look = Look(ModeNumberLook("Insert After Mode", 9, shell::topic::kUtilityInsertAfter)),
       .fill = NumberValue<kMoveInsertAfter>,
       .access = AccessFor<Op::kMove, kEdit>,
       .check = CheckModeNumber<kMoveInsertAfter>},
      {.id = kMoveInsertAfterName,
       .look = Look(NameLook(10)),
       .fill = NameValue<kMoveInsertAfter>,
       .access = AccessFor<Op::kMove, kShown>},
      {.id = kAddCount,
       .look = Look({.label = "Number of Modes to Add", .width = 28, .column = 4, .row = 13}),
       .fill = AddCountValue,
       .access = AccessFor<Op::kAdd, kEdit>,
       .check = CheckAddCount},
  }};
  return table;
}

}  // namespace

// The leading blanks count: each operation text is 11 characters long, the length that the
// operation check compares. Entries 1 and 2 are the no and yes of the scan list fields.
shell::ChoiceList ModeUtilityChoices() {
  return {"N", "Y", "   ADD MODE", "  COPY MODE", "DELETE MODE", "  MOVE MODE"};
}

std::span<const ModeUtilityRow> ModeUtilityFieldTable() {
  return Table();
}

// Returns a reference so that a check can store through it. Fields without a case of their own,
// UTILITY among them, end at add_count, so a new number field needs its case here.
int& NumberOf(ModeUtilityContext& c, ModeUtilityField f) {
  switch (f) {
    case kAddInsertAfter:
    case kAddInsertAfterName:
      return c.add_after;
    case kAddCopyFrom:
    case kAddCopyFromName:
      return c.add_from;
    case kCopyFrom:
    case kCopyFromName:
      return c.copy_from;
    case kCopyTo:
    case kCopyToName:
      return c.copy_to;
    case kDeleteMode:
    case kDeleteModeName:
      return c.delete_mode;
    case kMoveMode:
    case kMoveModeName:
      return c.move_mode;
    case kMoveInsertAfter:
    case kMoveInsertAfterName:
      return c.move_after;
    default:
      return c.add_count;
  }
}

int NumberOf(const ModeUtilityContext& c, ModeUtilityField f) {
  // Casting const away lets both forms share one switch. Nothing is written, and the result is
  // returned by value, so the caller gets no way to change the context.
  return NumberOf(const_cast<ModeUtilityContext&>(c), f);
}

// Resets the numbers of the current operation only; those of the others stay until their turn
// comes.
void PrepareOperation(ModeUtilityContext& c) {
  switch (c.operation) {
    case ModeUtility::kAdd:
      // Adding starts at the end of the list: with 12 modes the new one goes after 12 and becomes
      // mode 13. The mode to copy from has no such default and must be entered.
      c.add_after = codeplug::ModeCount(c.image);
      c.add_from = 0;
      c.add_count = 1;
      break;
    case ModeUtility::kCopy:
      c.copy_from = c.copy_to = 0;
      break;
    case ModeUtility::kDelete:
      c.delete_mode = 0;
      break;
    case ModeUtility::kMove:
      c.move_mode = c.move_after = 0;
      break;
  }
}

// Makes the same preparation as choosing an operation in the UTILITY field, but sets the execute
// mark where that check clears it.
void SetUpOperation(ModeUtilityContext& c) {
  PrepareOperation(c);
  c.execute_mark = true;
}

// Steps through choices 3 to 6 in a ring, passing over ADD and DELETE when the codeplug does not
// allow them. Up from MOVE goes from 6 to 7, wraps to 3 for ADD, and if that is not offered moves
// on to 4 for COPY. COPY and MOVE are never passed over, so two steps at most find an operation.
ModeUtility SteppedOperation(const codeplug::CodeplugImage& image, ModeUtility from, bool up) {
  constexpr int kOperations = kLastOperationChoice - kFirstOperationChoice + 1;
  int choice = static_cast<int>(from);
  for (int i = 0; i < kOperations; ++i) {
    choice += up ? 1 : -1;
    // The wrap comes before the cast, so only values from 3 to 6 become an operation.
    if (choice > kLastOperationChoice) choice = kFirstOperationChoice;
    if (choice < kFirstOperationChoice) choice = kLastOperationChoice;
    const auto op = static_cast<ModeUtility>(choice);
    if (op == ModeUtility::kDelete && !codeplug::DeleteOffered(image)) continue;
    if (op == ModeUtility::kAdd && !codeplug::AddOffered(image)) continue;
    return op;
  }
  return from;
}

// The reference points into c.choices and is good only as long as the context lives.
const std::string& OperationText(const ModeUtilityContext& c, ModeUtility op) {
  return c.choices[static_cast<std::size_t>(static_cast<int>(op) - 1)];
}

// The number is padded to four places, so mode 12 gives "MODE  12". That is 8 characters, the same
// as the blanks for an unset mode, and the field keeps its width either way.
std::string UtilityModeName(int mode) {
  constexpr int kNameWidth = 8;
  return mode == 0 ? std::string(kNameWidth, ' ') : codeplug::FormatText("MODE%4d", mode);
}

}  // namespace zn::editor
