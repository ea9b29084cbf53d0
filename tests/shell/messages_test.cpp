/*
 * Checks the two message areas of the header, the prompt in rows 2 and 3 and the status in rows 4
 * and 5, each 38 columns wide from column 42. Texts come from numbered tables or from lines the
 * caller sets; the kKept number shows the lines already stored in rs. Drawing must not disturb the
 * frame or the state of the terminal.
 */
#include "shell/messages.h"

#include <gtest/gtest.h>

#include "shell/header.h"
#include "shell/message_tables.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using std::chrono::milliseconds;

class MessagesTest : public testing::ShellTest {};

TEST_F(MessagesTest, TablesHoldEveryEntry) {
  EXPECT_EQ(PromptMessage(Prompt{1}).line1, "Select Function Key F1 - F10.");
  EXPECT_EQ(PromptMessage(Prompt{1}).line2, " ");
  EXPECT_EQ(PromptMessage(Prompt{55}).line2, " Use \"P\" For Pause.  Ex:  9P5551234");
  EXPECT_EQ(PromptMessage(Prompt{53}).line1, "UMsg 53");
  EXPECT_EQ(PromptMessage(Prompt{76}).line1, "UMsg 76");
  // A number past the last text gives empty lines instead of failing.
  EXPECT_EQ(PromptMessage(Prompt{77}).line1, "");
  EXPECT_EQ(StatusMessage(Status{7}).line1, "Key Not Defined.  See Menu Below.");
  EXPECT_EQ(StatusMessage(Status{38}).line1, "Ust 38");
  EXPECT_EQ(StatusMessage(Status{69}).line1, "Ust 69");
  EXPECT_EQ(StatusMessage(Status{70}).line1, "");
  for (int n = 1; n <= kPromptMessages; ++n) {
    // 38 is the width of the message window; a longer table text would lose its end on screen.
    EXPECT_LE(PromptMessage(Prompt{n}).line1.size(), 38u) << n;
    EXPECT_LE(PromptMessage(Prompt{n}).line2.size(), 38u) << n;
  }
  for (int n = 1; n <= kStatusMessages; ++n) {
    EXPECT_LE(StatusMessage(Status{n}).line1.size(), 38u) << n;
    EXPECT_LE(StatusMessage(Status{n}).line2.size(), 38u) << n;
  }
}

TEST_F(MessagesTest, PromptKeepsCursorAttributeAndWindow) {
  rs.tty.SelectWindow(BodyWindow);
  rs.tty.GotoXY(10, 5);
  rs.tty.SetAttribute(0x1E);
  ShowPrompt(rs, prompt::kRetryOrAbort);
  EXPECT_EQ(PromptLine(1), "Press F2 To Retry Or");
  EXPECT_EQ(PromptLine(2), " Press F10 To Abort.");
  EXPECT_EQ(rs.tty.attribute(), 0x1E);
  EXPECT_EQ(rs.tty.window(), WindowRect(BodyWindow));
  // Column 10, row 5 of the body window is column 11, row 11 of the screen, as the window begins
  // one column in and six rows down.
  EXPECT_EQ(screen.cursor_column(), 11);
  EXPECT_EQ(screen.cursor_row(), 11);
  ShowPrompt(rs, prompt::kKept);
  EXPECT_EQ(PromptLine(1), "Press F2 To Retry Or");
  ShowPrompt(rs, prompt::kClear);
  EXPECT_EQ(PromptLine(1), "");
}

TEST_F(MessagesTest, LongLinesAreCutToTheWindowAndNeverScroll) {
  DrawFrame(rs);
  SetStatusLines(rs, std::string(41, 'a'), std::string(41, 'b'));
  ShowStatus(rs, false, false, status::kKept);
  SetPromptLines(rs, std::string(41, 'c'), std::string(38, 'd'));
  ShowPrompt(rs, prompt::kKept);
  // Columns 42 to 80 are 39 cells: 38 letters and the frame. The last 3 of the 41 letters are cut,
  // not wrapped into the next row.
  EXPECT_EQ(Row(4, 42, 80), std::string(38, 'a') + "\xBA");
  EXPECT_EQ(Row(5, 42, 80), std::string(38, 'b') + "\xBA");
  EXPECT_EQ(Row(2, 42, 80), std::string(38, 'c') + "\xBA");
  EXPECT_EQ(Row(3, 42, 80), std::string(38, 'd') + "\xBA");  // a full last row does not scroll
  EXPECT_EQ(screen.At(42, 6).ch, 0xCD);
}

TEST_F(MessagesTest, BlinkingStatusUsesTheBlinkBit) {
  ShowStatus(rs, true, false, status::kAccessingSerialBus);
  EXPECT_EQ(StatusLine(1), "Accessing Serial Bus.");
  EXPECT_TRUE(platform::AttrBlinks(screen.At(42, 4).attr));
  EXPECT_FALSE(platform::AttrBlinks(screen.At(79, 5).attr));  // the cleared part stays steady
  // Drawing the kept text as steady must take the blink bit off cells that already had it.
  ShowStatus(rs, false, false, status::kKept);
  EXPECT_FALSE(platform::AttrBlinks(screen.At(42, 4).attr));
}

TEST_F(MessagesTest, TimedStatusClearsAfterTwoSeconds) {
  const auto start = clock.Now();
  ShowStatus(rs, false, true, status::kNotAValidEntry);
  EXPECT_GE(clock.Now() - start, milliseconds(2000));
  EXPECT_LT(clock.Now() - start, milliseconds(2300));
  EXPECT_EQ(StatusLine(1), "");
  // The timeout clears the screen area only; the stored lines stay, so kKept could show them
  // again.
  EXPECT_EQ(rs.status_lines[0], "Not A Valid Entry.");
  EXPECT_EQ(display.last_presented().At(42, 4).ch, 'N');  // it was shown while waiting
}

}  // namespace
}  // namespace zn::shell
