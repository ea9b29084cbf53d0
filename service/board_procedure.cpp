/*
 * Runs a replacement procedure as a loop: draw the step list with the due lines highlighted, read
 * a key, act on it, and repeat until the result counts as leaving. The number of the due step is
 * the only state that changes, and RunDueStep alone moves it, using the table row that DueStep
 * matched. The texts, rows and step order come from the procedure tables, so this code holds just
 * the drawing and the control flow.
 */
#include "service/board_procedure.h"

#include <cstdio>
#include <string>

#include "service/adjustment_screen.h"
#include "service/calibration_screen.h"
#include "service/crystal_data_screen.h"
#include "service/drive_limit.h"
#include "service/total_deviation_screen.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/status_messages.h"
#include "shell/colours.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"
#include "shell/tty.h"

namespace zn::service {
namespace {

// What differs on screen between the two procedures. The key bar set is also handed to each step's
// screen as its caller set, so this procedure's bar comes back when that screen ends.
struct ProcedureScreen {
  shell::KeyBarSet set;
  std::string_view tag;
  std::string_view title;
};
constexpr ProcedureScreen kLogicScreen{shell::keybar::service::kCalibration, ":LOGIC BD",
                                       "LOGIC or RF BOARD REPLACEMENT PROCEDURE"};
constexpr ProcedureScreen kAmplifierScreen{shell::keybar::service::kTxPowerCalibration, ":PA BD",
                                           "POWER AMPLIFIER BOARD REPLACEMENT PROCEDURE"};
constexpr std::string_view kFollowPrompt = "Follow The Highlighted Instruction.";
// The plain and the highlighted pass of Draw both write at this column, so the second lands
// exactly on the first.
constexpr int kLineColumn = 8;

const ProcedureScreen& ScreenOf(Procedure p) {
  return p == Procedure::kLogicBoard ? kLogicScreen : kAmplifierScreen;
}

struct ProcedureState {
  shell::RunState& rs;
  ServiceRadio& radio;
  Procedure procedure;
  bool low_power;
  int step = kFirstDueStep;
};

void WriteLine(shell::RunState& rs, int row, std::string_view text) {
  rs.tty.GotoXY(kLineColumn, row);
  rs.tty.WriteText(text);
}

// Repaints the whole body on each pass of the loop. At the last step it also opens the completion
// box, so a key that does not leave there brings the box up again.
void Draw(const ProcedureState& s) {
  shell::RunState& rs = s.rs;
  shell::Tty& tty = rs.tty;
  tty.SelectWindow(shell::BodyWindow);
  shell::SetNormalColours(rs);
  tty.ClearWindow();
  const std::string_view title = ScreenOf(s.procedure).title;
  // Centres the title on column 40: the 43 characters of the amplifier title give 40 - 21 = 19.
  const int column = 40 - static_cast<int>(title.size()) / 2;
  tty.GotoXY(column, 2);
  tty.WriteText(title);
  tty.GotoXY(column, 3);
  tty.WriteText(std::string(title.size(), '\xC4'));
  const auto lines = ProcedureLines(s.procedure, s.low_power);
  for (const ProcedureLine& line : lines) WriteLine(rs, line.row, line.text);
  shell::SetKeyBarColours(rs);
  // The due lines are written a second time in the key bar colours over their plain copies. Two
  // rows can be due at once, when the amplifier procedure offers a choice of drive limit guides.
  for (int row : HighlightedRows(s.procedure, s.low_power, s.step)) {
    for (const ProcedureLine& line : lines) {
      if (line.row == row) WriteLine(rs, row, line.text);
    }
  }
  shell::SetNormalColours(rs);
  // Only the first prompt line changes; the second is passed back as it stands.
  shell::SetPromptLines(rs, kFollowPrompt, rs.prompt_lines[1]);
  shell::ShowPrompt(rs, shell::prompt::kKept);
  if (s.step == LastStep(s.procedure)) {
    shell::ErrorMessageBox(rs, shell::box::kBoardReplacementDone, shell::kBoxContinue);
  }
}

// The power calibration step: its cautions first.
ScreenEnd PowerCalibration(const ProcedureState& s, shell::KeyBarSet set) {
  // A low-power radio gets one caution, the others get two in sequence, and the calibration opens
  // after they are answered.
  if (s.low_power) {
    shell::ErrorMessageBox(s.rs, shell::box::kLowPowerCalibration, shell::kBoxContinue);
  } else {
    shell::ErrorMessageBox(s.rs, shell::box::kHighPowerCalibration, shell::kBoxContinue);
    shell::ErrorMessageBox(s.rs, shell::box::kHighPowerCalibrationSteps, shell::kBoxContinue);
  }
  return CalibrateTxPower(s.rs, s.radio, set);
}

// Runs a step's screen; stored when it stored its values (or has none to store).
ScreenEnd RunStep(ProcedureState& s, StepAction action) {
  shell::RunState& rs = s.rs;
  const shell::KeyBarSet set = ScreenOf(s.procedure).set;
  switch (action) {
    case StepAction::kCrystalData:
      return EnterCrystalData(rs, s.radio, set);
    case StepAction::kTxPower:
      return RunAdjustment(rs, s.radio, Adjustment::kTxPower, false, set);
    case StepAction::kWarp:
      return RunAdjustment(rs, s.radio, Adjustment::kWarp, false, set);
    case StepAction::kPowerCalibration:
      return PowerCalibration(s, set);
    case StepAction::kDeviationCalibration:
      return CalibrateDeviation(rs, s.radio, set);
    case StepAction::kTqDeviation:
      return SetTotalDeviation(rs, s.radio, set, ToneSquelch::kTq);
    case StepAction::kDtqDeviation:
      return SetTotalDeviation(rs, s.radio, set, ToneSquelch::kDtq);
    case StepAction::kDriveLimitMenu:
      // The drive limit screens report only how they were left, so they count as stored and cause
      // no notice about missing programming.
      return {true, DriveLimitMenu(rs, s.radio, set)};
    case StepAction::kDriveLimit75:
      return {true,
              CalibrateDriveLimit(rs, s.radio, set, SeventyFiveWattGuide(s.radio.range_code))};
    case StepAction::kDriveLimit100:
      return {true, CalibrateDriveLimit(rs, s.radio, set, DriveGuide::kSixStep)};
  }
  // Every StepAction returns inside the switch; this covers a value outside the enumeration.
  return {true};
}

// A step the user left without storing its values still advances (it may be the cause that a
// later step fixes); the status lines say so, so the end of the procedure hides nothing.
void ShowUnprogrammed(shell::RunState& rs, int step) {
  // With a one-digit step the text takes 36 characters, which leaves room in the 48 for the
  // terminator.
  char line[48];
  std::snprintf(line, sizeof line, "Step %d Was Left Without Programming.", step);
  shell::SetStatusLines(rs, line, "Its Values Are Not In The Radio.");
  shell::ShowStatus(rs, false, false, shell::status::kKept);
}

// Runs the step's screen and makes the next step due, whether or not values were stored. For DTQ
// deviation, step 8 is followed by 9, or by 10 on a low-power radio.
shell::KeyDone RunDueStep(ProcedureState& s, const ProcedureStep& step) {
  const ScreenEnd end = RunStep(s, step.action);
  s.step = s.low_power ? step.next_low_power : step.next;
  // Leaving to the main menu ends the procedure at once, so the notice is skipped.
  if (end.left == shell::KeyDone::kLeaveToMain) return end.left;
  // The notice takes its number from the table row, since s.step already names the following step.
  if (!end.stored) ShowUnprogrammed(s.rs, step.step);
  return shell::KeyDone::kRedraw;
}

// F10 and Esc: at the last step they leave; before it, error-message box 11 asks first.
shell::KeyDone Leave(ProcedureState& s, shell::KeyCode key) {
  shell::RunState& rs = s.rs;
  // The comparison comes first, so the box is not shown at the last step. Before it, only F10 as
  // the answer goes on to leave; any other answer returns here.
  if (s.step != LastStep(s.procedure) &&
      shell::ErrorMessageBox(rs, shell::box::kBoardReplacementUnfinished,
                             shell::kBoxContinueAbort) != shell::KeyF10) {
    return shell::KeyDone::kSpent;
  }
  return shell::LeaveMenu(rs, key);
}

// Help and the leaving keys work at each step, so they are tested before the step table. A key of
// another step, such as F5 while step 2 of the logic board is due, finds no row and gets a beep
// and the sequence message.
shell::KeyDone ActOnKey(ProcedureState& s, shell::KeyCode key) {
  shell::RunState& rs = s.rs;
  if (key == shell::KeyF1 || key == shell::KeyShiftF1) {
    return shell::HelpScreen(rs, StepHelpTopic(s.procedure, s.step), ScreenOf(s.procedure).set,
                             key);
  }
  if (key == shell::KeyF10 || key == shell::KeyEsc) return Leave(s, key);
  if (const ProcedureStep* step = DueStep(s.procedure, s.step, key)) return RunDueStep(s, *step);
  shell::ShowStatusMessage(rs, shell::status::kReplaceInSequence);
  shell::Beep(rs);
  return shell::KeyDone::kStay;
}

}  // namespace

shell::KeyDone RunBoardProcedure(shell::RunState& rs, ServiceRadio& radio, Procedure procedure,
                                 shell::KeyBarSet caller_set) {
  const ProcedureScreen& screen = ScreenOf(procedure);
  const shell::ScreenScope scope(rs, screen.set, screen.tag, caller_set);
  // The radio must be identified before this point, because its model number decides here, for the
  // whole run, whether the drive limit is skipped.
  ProcedureState state{rs, radio, procedure, IsLowPowerModel(radio.model_number)};
  shell::KeyDone done = shell::KeyDone::kRedraw;
  while (!shell::Leaves(done)) {
    Draw(state);
    done = ActOnKey(state, shell::ReadKey(rs));
  }
  shell::SetNormalColours(rs);
  return shell::Returned(done);
}

}  // namespace zn::service
