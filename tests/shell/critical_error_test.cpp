/*
 * Exercises the critical-error box and RunFileOperation, which opens it. The box turns a
 * DosExtendedError into nine rows of text and waits for a key: F2 gives kRetry and F10 kFail,
 * while in the general case F10 throws platform::Terminated. RunFileOperation repeats the
 * operation as long as F2 is chosen, then returns the last error and whether the user was told.
 * Keys and the callbacks that read the box are queued before the call, which waits for them.
 */
#include "shell/critical_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/terminated.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::CharKey;
using platform::DeviceKind;
using platform::DosExtendedError;
using platform::FunctionKey;

bool SameCells(const platform::Screen& a, const platform::Screen& b) {
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= platform::kColumns; ++column) {
      if (!(a.At(column, row) == b.At(column, row))) return false;
    }
  }
  return true;
}

// Box inside: columns 16 to 65, rows 11 to 19; inside row r is screen row 10 + r.
class CriticalErrorTest : public testing::ShellTest {
 protected:
  std::string Inside(int row) const { return Row(10 + row, 16, 65); }
  // The text starts at column 26 minus half its length, rounded down: 10 characters start at 21,
  // and 21 characters at 16. An empty text gives a blank row. The text must not exceed the 50
  // columns of the box.
  static std::string Centred(std::string_view text) {
    const int start = 26 - static_cast<int>(text.size()) / 2;  // inside column
    std::string row(50, ' ');
    row.replace(static_cast<std::size_t>(start - 1), text.size(), text);
    return row;
  }
  // The letter depends on row plus column, so a restore that is off by one row or one column shows
  // up as different cells.
  void FillScreen() {
    for (int row = 1; row <= platform::kRows; ++row) {
      for (int column = 1; column <= platform::kColumns; ++column) {
        screen.At(column, row) = {static_cast<std::uint8_t>('a' + (row + column) % 26), 0x1E};
      }
    }
  }
};

TEST_F(CriticalErrorTest, EachConditionHasItsTextAndAnswers) {
  struct Case {
    int code;
    const char* row6;
    const char* row7;
    const char* row8;
  };
  const Case cases[] = {
      {19, "Attempt to Write to WRITE PROTECTED Disk;", "Remove Write Protect Tab; Re-",
       "Insert Disk Into Disk Drive, When Ready"},
      {21, "Disk Drive Not Ready;", "Insert Disk Into Disk Drive.", "And Retry Operation."},
      {25, "Head Seek Error;", "Retry or Abort Operation", ""},
      {26, "Unknown Disk Type;", "Insert a FORMATTED Disk Into Disk Drive", "And Retry Operation."},
      {27, "Sector Not Found;", "Insert a FORMATTED Disk Into Disk Drive", "And Retry Operation."},
      {28, "Printer Out Of Paper;", "Load Printer Paper", "And Retry Operation."},
      {29, "Printer OFFLINE or POWERED OFF;", "Make Printer Online and ", "And Retry Operation."},
      {39, "Disk Full;", "Make Room On The Disk, Then", "Retry Operation."},
  };
  for (const auto& c : cases) {
    keys.Then([&] {
      EXPECT_EQ(Inside(1), Centred("A SYSTEM ERROR HAS OCCURRED !")) << c.code;
      EXPECT_EQ(Inside(2), Centred("  <----------------------------------->  "));
      EXPECT_EQ(Inside(3), std::string(50, ' '));
      EXPECT_EQ(Inside(4), Centred("Error Code -  " + std::to_string(c.code)));
      EXPECT_EQ(Inside(5), std::string(50, ' '));
      EXPECT_EQ(Inside(6), Centred(c.row6));
      EXPECT_EQ(Inside(7), Centred(c.row7));
      EXPECT_EQ(Inside(8), Centred(c.row8));
      EXPECT_EQ(Inside(9), Centred("F2-Retry, F10-Abort Operation"));
      EXPECT_EQ(screen.At(15, 10).ch, 0xDA);  // frame on columns 15 to 66, rows 10 to 20
      EXPECT_EQ(screen.At(66, 20).ch, 0xD9);
      EXPECT_EQ(screen.At(16, 11).attr, 0x4F);  // Highlight (white) on red
    });
    keys.Press(FunctionKey(10));
    // The 11, 7 and 2 are class, action and locus. A condition with its own text shows the code
    // alone, which is why they appear in none of the rows above.
    EXPECT_EQ(CriticalErrorBox(rs, DosExtendedError{c.code, 11, 7, 2}), CriticalAnswer::kFail);
  }
}

TEST_F(CriticalErrorTest, TheCodeIsRightAlignedInThreeCharacters) {
  // The number takes three places after one blank, so 9 has three blanks before it and 19 has two.
  // Code 9 gets the general case, where F10 leaves by the exception.
  keys.Then([&] { EXPECT_EQ(Inside(4), Centred("Error Code -   9")); });
  keys.Press(FunctionKey(10));
  EXPECT_THROW(CriticalErrorBox(rs, DosExtendedError{9, 1, 2, 3}), platform::Terminated);
}

TEST_F(CriticalErrorTest, RetryAndFailPutTheScreenBack) {
  FillScreen();
  const platform::Screen before = screen;
  rs.tty.SelectWindow(BodyWindow);
  rs.tty.GotoXY(7, 3);
  for (const auto answer : {FunctionKey(2), FunctionKey(10)}) {
    keys.Press(CharKey('x')).Press(FunctionKey(5)).Press(answer);
    // The count carries on from one pass to the next, so the two refused keys are measured from
    // here.
    const int beeps = display.beeps();
    const auto result = CriticalErrorBox(rs, DosExtendedError{21, 11, 7, 2});
    EXPECT_EQ(result, answer == FunctionKey(2) ? CriticalAnswer::kRetry : CriticalAnswer::kFail);
    EXPECT_EQ(display.beeps(), beeps + 2);  // a letter and F5 are no answer
    EXPECT_TRUE(SameCells(screen, before));
    EXPECT_EQ(rs.tty.window(), WindowRect(BodyWindow));
    EXPECT_EQ(rs.tty.WhereX(), 7);
    EXPECT_EQ(rs.tty.WhereY(), 3);
  }
}

// A condition without its own text (and the general failure) offers only leaving the program.
TEST_F(CriticalErrorTest, TheGeneralCaseOnlyLeavesTheProgram) {
  struct Case {
    int code;
    const char* row5;
  };
  const Case cases[] = {{31, "GENERAL SYSTEM FAILURE;"}, {83, ""}};
  for (const auto& c : cases) {
    keys.Then([&] {
      EXPECT_EQ(Inside(1), Centred("A SYSTEM ERROR HAS OCCURRED !")) << c.code;
      // Written over the rule, whose ends stay.
      std::string rule = Centred("  <----------------------------------->  ");
      const std::string record = "Record Error Code, Class, & Locus;";
      // The 34 characters go in at offset 26 - 17 - 1 = 8, the place Centred would give them.
      rule.replace(26 - record.size() / 2 - 1, record.size(), record);
      EXPECT_EQ(Inside(2), rule);
      EXPECT_EQ(Inside(3), Centred("Contact Halveron Product Services"));
      EXPECT_EQ(Inside(4), Centred("Error Code -  " + std::to_string(c.code)));
      EXPECT_EQ(Inside(5), Centred(c.row5));
      EXPECT_EQ(Inside(6), Centred("Error Class -   13"));
      EXPECT_EQ(Inside(7), Centred("Recommended Action -    5"));
      EXPECT_EQ(Inside(8), Centred("Locus -    2"));
      EXPECT_EQ(Inside(9), Centred("F10-Return to DOS"));
    });
    keys.Press(FunctionKey(2));  // refused: only F10 is permitted
    keys.Press(FunctionKey(10));
    const int beeps = display.beeps();
    // The values stand in the order code, class, action, locus, so 13, 5 and 2 turn up in rows 6,
    // 7 and 8. There is no answer to compare, because leaving is done by exception.
    EXPECT_THROW(CriticalErrorBox(rs, DosExtendedError{c.code, 13, 5, 2}), platform::Terminated);
    EXPECT_EQ(display.beeps(), beeps + 1);
  }
}

TEST_F(CriticalErrorTest, F2RunsTheOperationAgain) {
  int calls = 0;
  // The operation fails on its first two calls and succeeds on the third, which uses up both F2
  // answers. Although two boxes were shown, user_told ends false, as no failure is left to report.
  keys.Press(FunctionKey(2)).Press(FunctionKey(2));
  const auto result =
      RunFileOperation(rs, DeviceKind::kDisk, [&] { return ++calls < 3 ? ENOMEDIUM : 0; });
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(result.error, 0);
  EXPECT_FALSE(result.user_told);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(CriticalErrorTest, F10FailsTheOperationWithItsError) {
  int calls = 0;
  keys.Then([&] { EXPECT_EQ(Inside(4), Centred("Error Code -  19")); });
  keys.Press(FunctionKey(10));
  // F10 stops after one call and hands back the operation's own error. With user_told true, a
  // caller knows the box has reported it and need not show a second message.
  const auto result = RunFileOperation(rs, DeviceKind::kDisk, [&] {
    ++calls;
    return EROFS;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(result.error, EROFS);
  EXPECT_TRUE(result.user_told);
}

TEST_F(CriticalErrorTest, AnOrdinaryFailureShowsNoBox) {
  const platform::Screen before = screen;
  // No key is queued, since these errors go straight back to the caller with user_told false. The
  // unchanged screen and the zero keys read show that no box opened.
  for (const int error : {ENOENT, EACCES}) {
    const auto result = RunFileOperation(rs, DeviceKind::kDisk, [&] { return error; });
    EXPECT_EQ(result.error, error);
    EXPECT_FALSE(result.user_told);
  }
  EXPECT_EQ(Screen(), testing::ScreenText(before));
  EXPECT_EQ(keys.keys_read(), 0);
}

TEST_F(CriticalErrorTest, APrinterFailureNamesThePrinter) {
  keys.Then([&] { EXPECT_EQ(Inside(6), Centred("Printer Out Of Paper;")); });
  keys.Press(FunctionKey(10));
  // The device kind helps to pick the condition: ENOSPC from a printer reads as out of paper,
  // where from a disk it reads as a full disk.
  EXPECT_EQ(RunFileOperation(rs, DeviceKind::kPrinter, [] { return ENOSPC; }).error, ENOSPC);
}

}  // namespace
}  // namespace zn::shell
