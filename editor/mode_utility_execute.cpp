#include "editor/mode_utility_execute.h"

#include "codeplug/mode_operations.h"
#include "shell/input.h"
#include "shell/message_box.h"
#include "shell/messages.h"

namespace zn::editor {
namespace {

using codeplug::ModeOperationResult;

constexpr std::string_view kMaximumModes = "Maximum Modes Reached For This Model.";

Execution Done() {
  return {Execution::kDone, kUtility};
}
Execution Abandoned() {
  return {Execution::kAbandoned, kUtility};
}
Execution RefusedAt(ModeUtilityField f) {
  return {Execution::kRefused, f};
}

// A question box: F2 goes on, F10 leaves everything as it was.
bool Confirmed(shell::RunState& rs, shell::Box box) {
  return shell::ErrorMessageBox(rs, box, shell::kBoxContinueAbort) == shell::KeyF2;
}

void Tell(shell::RunState& rs, shell::Box box) {
  shell::ErrorMessageBox(rs, box, shell::kBoxContinue);
}

// A DELETE or MOVE that took the HOME or data mode away made mode 1 take its place.
void TellResets(shell::RunState& rs, const codeplug::CodeplugImage& image,
                const codeplug::ModeResets& resets) {
  if (resets.home_mode) Tell(rs, shell::box::kHomeModeMovedToMode1);
  if (resets.data_mode && image.signalling_type == codeplug::SignallingType::kPulseCode) {
    Tell(rs, shell::box::kDataModeMovedToMode1);
  }
}

// What is left of a refusal the operations found: the field whose number they did not take.
Execution Outcome(shell::RunState& rs, const codeplug::ModeOperationOutcome& outcome,
                  ModeUtilityField field) {
  // Any result other than kDone becomes a refusal at the given field, and the changed mark is left
  // as it was.
  if (outcome.result != ModeOperationResult::kDone) return RefusedAt(field);
  rs.codeplug_state = shell::CodeplugChanged;
  return Done();
}

Execution Add(shell::RunState& rs, ModeUtilityContext& c) {
  codeplug::CodeplugImage& image = c.image;
  if (!codeplug::AddFits(image, c.add_count)) {
    shell::SetStatusLines(rs, kMaximumModes);
    shell::ShowStatus(rs, false, false, shell::status::kKept);
    shell::Beep(rs);
    return Abandoned();
  }
  if (c.add_after == 0) return RefusedAt(kAddInsertAfter);
  if (c.add_from == 0) return RefusedAt(kAddCopyFrom);
  if (codeplug::AddAsksZoneModeDisplay(image, c.add_count)) {
    if (!Confirmed(rs, shell::box::kModesNeedNoZoneDisplay)) return Abandoned();
    image.radio_wide.zone_mode_display = 0;
    rs.codeplug_state = shell::CodeplugChanged;
  }
  return Outcome(rs, codeplug::AddModes(image, c.add_after, c.add_from, c.add_count),
                 kAddInsertAfter);
}

Execution Copy(shell::RunState& rs, ModeUtilityContext& c) {
  if (c.copy_from == 0) return RefusedAt(kCopyFrom);
  if (c.copy_to == 0) return RefusedAt(kCopyTo);
  return Outcome(rs, codeplug::CopyMode(c.image, c.copy_from, c.copy_to), kCopyTo);
}

Execution Delete(shell::RunState& rs, ModeUtilityContext& c) {
  codeplug::CodeplugImage& image = c.image;
  if (c.delete_mode == 0 || !codeplug::DeleteOffered(image)) return RefusedAt(kDeleteMode);
  const codeplug::DeleteQuestions asks = codeplug::QuestionsBeforeDelete(image, c.delete_mode);
  if (asks.data_mode && !Confirmed(rs, shell::box::kDeleteDataMode)) return Abandoned();
  if (asks.home_mode && !Confirmed(rs, shell::box::kDeleteHomeMode)) return Abandoned();
  const codeplug::ModeOperationOutcome outcome = codeplug::RemoveMode(image, c.delete_mode);
  if (outcome.result == ModeOperationResult::kDone) TellResets(rs, image, outcome.resets);
  return Outcome(rs, outcome, kDeleteMode);
}

// Asks nothing beforehand; a HOME or data mode that was reset is told of afterwards. A refusal by
// MoveMode is shown at the mode to move, not at the place to insert after.
Execution Move(shell::RunState& rs, ModeUtilityContext& c) {
  if (c.move_mode == 0) return RefusedAt(kMoveMode);
  if (c.move_after == 0) return RefusedAt(kMoveInsertAfter);
  const codeplug::ModeOperationOutcome outcome =
      codeplug::MoveMode(c.image, c.move_mode, c.move_after);
  if (outcome.result == ModeOperationResult::kDone) TellResets(rs, c.image, outcome.resets);
  return Outcome(rs, outcome, kMoveMode);
}

}  // namespace

Execution ExecuteModeUtility(shell::RunState& rs, ModeUtilityContext& c) {
  switch (c.operation) {
    case ModeUtility::kAdd:
      return Add(rs, c);
    case ModeUtility::kCopy:
      return Copy(rs, c);
    case ModeUtility::kDelete:
      return Delete(rs, c);
    case ModeUtility::kMove:
      return Move(rs, c);
  }
  // Reached only by a value outside the four operations, and then nothing has been changed.
  return Abandoned();
}

}  // namespace zn::editor
