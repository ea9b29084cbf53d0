/*
 * Shows a popup for a failed disk or printer operation and turns the key pressed into another try,
 * giving up, or leaving the program. RunFileOperation calls the operation, lets
 * platform::CriticalErrorFor decide whether its errno is critical for the device, and only then
 * opens the box. The error code selects a Condition, and that entry's `general` flag governs both
 * the key line that is drawn and the keys the box accepts, so the two agree.
 */
#include "shell/critical_error.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/terminated.h"
#include "shell/colours.h"
#include "shell/header.h"
#include "shell/input.h"
#include "shell/padded_number.h"

namespace zn::shell {
namespace {

// DrawBox(14, 9, 66, 20): the inside is 50 columns by 9 rows, every line centred on column 26.
constexpr int kBoxLeft = 14;
constexpr int kBoxTop = 9;
constexpr int kBoxRight = 66;
constexpr int kBoxBottom = 20;
// A column inside the box, not on the screen, as are the rows given to WriteCentred.
constexpr int kCentre = 26;

constexpr std::string_view kTitle = "A SYSTEM ERROR HAS OCCURRED !";
constexpr std::string_view kRule = "  <----------------------------------->  ";
constexpr std::string_view kRetryOrFail = "F2-Retry, F10-Abort Operation";
constexpr std::string_view kReturnToDos = "F10-Return to DOS";

// The text for one error code. Empty lines are skipped when drawn, and `general` also adds the
// class, action and locus block.
struct Condition {
  int code;
  // The row of lines[0]; the others follow one row apart. Starting at 6, three lines end on row 8,
  // just above the key line on row 9.
  int first_row;
  std::array<std::string_view, 3> lines;
  bool general;  // only leaving the program is permitted
};

// The general failure starts at row 5 and has a single line, because DrawGeneralBlock fills rows 6
// to 8.
constexpr std::array kConditions = {
    Condition{platform::kDosWriteProtected,
              6,
              {"Attempt to Write to WRITE PROTECTED Disk;", "Remove Write Protect Tab; Re-",
               "Insert Disk Into Disk Drive, When Ready"},
              false},
    Condition{platform::kDosDriveNotReady,
              6,
              {"Disk Drive Not Ready;", "Insert Disk Into Disk Drive.", "And Retry Operation."},
              false},
    Condition{
        platform::kDosSeekError, 6, {"Head Seek Error;", "Retry or Abort Operation", ""}, false},
    Condition{
        platform::kDosUnknownMedia,
        6,
        {"Unknown Disk Type;", "Insert a FORMATTED Disk Into Disk Drive", "And Retry Operation."},
        false},
    Condition{
        platform::kDosSectorNotFound,
        6,
        {"Sector Not Found;", "Insert a FORMATTED Disk Into Disk Drive", "And Retry Operation."},
        false},
    Condition{platform::kDosOutOfPaper,
              6,
              {"Printer Out Of Paper;", "Load Printer Paper", "And Retry Operation."},
              false},
    Condition{
        platform::kDosWriteFault,
        6,
        {"Printer OFFLINE or POWERED OFF;", "Make Printer Online and ", "And Retry Operation."},
        false},
    // A full disk had no critical error on the PC; here it must not end the program.
    Condition{platform::kDosDiskFull,
              6,
              {"Disk Full;", "Make Room On The Disk, Then", "Retry Operation."},
              false},
    Condition{platform::kDosGeneralFailure, 5, {"GENERAL SYSTEM FAILURE;", "", ""}, true},
};

// Stands for every code that the table lacks. Its own code 0 is not shown: the box prints the code
// from the error itself.
constexpr Condition kOtherCondition{0, 6, {"", "", ""}, true};

// The result refers to a constant with static lifetime, so the caller may keep the reference while
// the box is open.
const Condition& ConditionOf(int code) {
  for (const auto& c : kConditions) {
    if (c.code == code) return c;
  }
  return kOtherCondition;
}

// Half the length is rounded down: the 17 characters of kReturnToDos start at column 26 - 8 = 18.
void WriteCentred(Tty& tty, int row, std::string_view text) {
  tty.GotoXY(kCentre - static_cast<int>(text.size()) / 2, row);
  tty.WriteClipped(text);
}

// Negative values are shown as 0.
std::string Number(int value, int width) {
  return NumberText(value < 0 ? 0 : value, width, ' ');
}

// Must be drawn after the rule, since its first line goes over row 2.
void DrawGeneralBlock(Tty& tty, const platform::DosExtendedError& e) {
  WriteCentred(tty, 2, "Record Error Code, Class, & Locus;");  // over the rule, as it was
  WriteCentred(tty, 3, "Contact Halveron Product Services");
  WriteCentred(tty, 6, "Error Class - " + Number(e.error_class, 4));
  WriteCentred(tty, 7, "Recommended Action - " + Number(e.action, 4));
  WriteCentred(tty, 8, "Locus - " + Number(e.locus, 4));
}

void DrawCriticalBox(RunState& rs, const platform::DosExtendedError& e, const Condition& c) {
  DrawBox(rs, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  Tty& tty = rs.tty;
  tty.SetColour(RoleColour(rs, kRoleHighlight), kRed);
  tty.ClearWindow();
  WriteCentred(tty, 1, kTitle);
  WriteCentred(tty, 2, kRule);
  WriteCentred(tty, 4, "Error Code - " + Number(e.code, 3));
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    if (!c.lines[i].empty()) WriteCentred(tty, c.first_row + static_cast<int>(i), c.lines[i]);
  }
  if (c.general) DrawGeneralBlock(tty, e);
  WriteCentred(tty, 9, c.general ? kReturnToDos : kRetryOrFail);
}

std::string Describe(const platform::DosExtendedError& e) {
  return "system error: code " + std::to_string(e.code) + ", class " +
         std::to_string(e.error_class) + ", action " + std::to_string(e.action) + ", locus " +
         std::to_string(e.locus);
}

}  // namespace

// The attribute is saved before the box changes the colours and put back after the popup closes,
// so the interrupted code goes on writing in its own colour.
CriticalAnswer CriticalErrorBox(RunState& rs, const platform::DosExtendedError& error) {
  const Condition& c = ConditionOf(error.code);
  const std::uint8_t saved_attribute = rs.tty.attribute();
  DrawCriticalBox(rs, error, c);
  SetNormalColours(rs);
  for (;;) {
    const KeyCode key = ReadKey(rs);
    // Tested first, because the next condition also takes F10 and would return kFail. In the
    // general case F2 matches neither test and only beeps. The throw skips ClosePopup and the
    // restoring of the attribute.
    if (key == KeyF10 && c.general) throw platform::Terminated(Describe(error));
    if ((key == KeyF2 && !c.general) || key == KeyF10) {
      rs.tty.ClosePopup();
      rs.tty.SetAttribute(saved_attribute);
      return key == KeyF2 ? CriticalAnswer::kRetry : CriticalAnswer::kFail;
    }
    Beep(rs);
  }
}

// F2 calls `operation` again from its beginning, so it must be fit to run more than once. If a
// write fails on a protected disk and succeeds after F2, the result is error 0 with user_told
// false, although the box was shown.
FileOperationResult RunFileOperation(RunState& rs, platform::DeviceKind device,
                                     const std::function<int()>& operation) {
  for (;;) {
    const int error = operation();
    if (error == 0) return {};
    const auto critical = platform::CriticalErrorFor(error, device);
    if (!critical) return {error, false};
    if (CriticalErrorBox(rs, *critical) == CriticalAnswer::kFail) return {error, true};
  }
}

}  // namespace zn::shell
