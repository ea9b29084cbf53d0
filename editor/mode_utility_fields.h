// The fields of the MODE UTILITY screen: the operation, and the mode numbers each of ADD, COPY,
// DELETE and MOVE works on, with the names of the modes they name. Only the current operation's
// fields are shown; the numbers are kept here until F8 carries the operation out.
#pragma once

#include <span>
#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"
#include "shell/match_choice.h"

namespace zn::editor {

enum ModeUtilityField : int {
  kUtility = 1,
  kModeType = 2,
  kAddInsertAfter = 3,
  kAddInsertAfterName = 4,
  kAddNewModeName = 5,
  kAddCopyFrom = 6,
  kAddCopyFromName = 7,
  kAddCopyScanList = 8,
  kCopyFrom = 9,
  kCopyFromName = 10,
  kCopyTo = 11,
  kCopyToName = 12,
  kCopyScanList = 13,
  kDeleteMode = 14,
  kDeleteModeName = 15,
  kMoveMode = 16,
  kMoveModeName = 17,
  kMoveInsertAfter = 18,
  kMoveInsertAfterName = 19,
  kAddCount = 20,
};
inline constexpr int kModeUtilityFieldCount = 20;

// The operations are choices 3 to 6 of the screen's list, in their stepping order.
enum class ModeUtility : int { kAdd = 3, kCopy = 4, kDelete = 5, kMove = 6 };
shell::ChoiceList ModeUtilityChoices();

// What the screen works on while it is open. A mode number of 0 is a field left blank.
struct ModeUtilityContext {
  codeplug::CodeplugImage& image;
  shell::ChoiceList choices = ModeUtilityChoices();
  ModeUtility operation = ModeUtility::kCopy;
  bool execute_mark = false;  // F8 carries the operation out only once it has been set up
  int add_after = 0;
  int add_from = 0;
  int add_count = 1;
  int copy_from = 0;
  int copy_to = 0;
  int delete_mode = 0;
  int move_mode = 0;
  int move_after = 0;
};
using ModeUtilityRow = shell::FieldRow<ModeUtilityContext>;

// The number a mode-number field (3, 6, 9, 11, 14, 16, 18) or the count field (20) holds.
int& NumberOf(ModeUtilityContext& c, ModeUtilityField f);
int NumberOf(const ModeUtilityContext& c, ModeUtilityField f);

// The screen's 20 fields: look, fill, access by operation, check and step.
std::span<const ModeUtilityRow> ModeUtilityFieldTable();

// Prepares the current operation's fields: ADD inserts after the last mode one copy (of a mode
// still to be typed); COPY, DELETE and MOVE start blank.
void PrepareOperation(ModeUtilityContext& c);
// The set-up that lets F8 run: the fields prepared and the execute mark set.
void SetUpOperation(ModeUtilityContext& c);

// The operation after (up) or before `from`, wrapping, passing over DELETE while there is one
// mode and ADD while the modes have reached the model's limit.
ModeUtility SteppedOperation(const codeplug::CodeplugImage& image, ModeUtility from, bool up);
const std::string& OperationText(const ModeUtilityContext& c, ModeUtility op);

// "MODE" followed by the number right-aligned in four characters; eight blanks for no mode.
std::string UtilityModeName(int mode);

}  // namespace zn::editor
