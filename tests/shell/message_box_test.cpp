/*
 * Checks the popup boxes that ask for F2 or F10. MessageBox draws the box, replaces the prompt,
 * refuses other keys with a beep and status 7, then restores the screen and prompt and returns the
 * answer. ErrorMessageBox does the same with text taken from a numbered table. The box is gone
 * when the call returns, so its look is checked in callbacks that run while it waits for a key.
 */
#include "shell/message_box.h"

#include <gtest/gtest.h>

#include "shell/messages.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::FunctionKey;

class MessageBoxTest : public testing::ShellTest {};

TEST_F(MessageBoxTest, HeightFollowsTheEmptyLines) {
  struct Case {
    const char* l3;
    const char* l4;
    int bottom_row;  // 12 + h
  };
  const Case cases[] = {{"three", "four", 19}, {"three", "", 18}, {"", "", 17}, {"", "four", 19}};
  for (const auto& c : cases) {
    keys.Then([&] {
      // 0xC0 and 0xD9 are the lower left and right corners in code page 437, so they mark where
      // the box ends.
      EXPECT_EQ(screen.At(20, c.bottom_row).ch, 0xC0) << c.l3 << "/" << c.l4;
      EXPECT_EQ(screen.At(61, c.bottom_row).ch, 0xD9);
      // The lower answer row lies on the bottom frame line, the upper on the row above.
      EXPECT_EQ(Row(c.bottom_row, 22, 59), "               CONTINUE               ");
      EXPECT_EQ(Row(c.bottom_row - 1, 22, 59), "                  F2                  ");
      EXPECT_EQ(screen.At(22, c.bottom_row).attr, 0x70);
    });
    keys.Press(FunctionKey(2));
    MessageBox(rs, "one", "two", c.l3, c.l4, kBoxContinue);
  }
}

TEST_F(MessageBoxTest, LinesAreCentredAndCutToTheInside) {
  keys.Then([&] {
    // The inside is 40 columns wide: (40 - 2) / 2 = 19 blanks on each side.
    EXPECT_EQ(Row(13, 21, 60), std::string(19, ' ') + "ab" + std::string(19, ' '));
    EXPECT_EQ(Row(14, 21, 60), std::string(40, 'x'));
    EXPECT_EQ(screen.At(61, 14).ch, 0xB3);    // the frame survives a 45-character line
    EXPECT_EQ(screen.At(21, 13).attr, 0x4F);  // Highlight (white) on red
  });
  keys.Press(FunctionKey(2));
  MessageBox(rs, "ab", std::string(45, 'x'), "", "", kBoxContinue);
}

TEST_F(MessageBoxTest, AcceptedKeysAndPromptsPerType) {
  struct Case {
    MessageBoxType type;
    platform::BiosKey answer;
    int refused;  // keys refused before the answer
    const char* prompt;
    const char* lower;
  };
  const Case cases[] = {
      {kBoxContinueQuit, FunctionKey(10), 1, "Press F2 To Continue.",
       "   CONTINUE                 QUIT      "},
      {kBoxContinue, FunctionKey(2), 2, "Press F2 To Continue.",
       "               CONTINUE               "},
      {kBoxContinueAbort, FunctionKey(10), 1, "Press F10 To Abort.",
       "   CONTINUE                ABORT      "},
      {kBoxAbort, FunctionKey(10), 2, "Press F10 To Abort.",
       "                 ABORT                "},
      {kBoxQuitContinue, FunctionKey(2), 1, "Press F2 To QUIT.",
       "     QUIT                 CONTINUE   "},
  };
  for (const auto& c : cases) {
    display.ResetBeeps();
    // Puts up a prompt of its own first, so that the check after the box can tell a restored
    // prompt from a cleared one.
    ShowPrompt(rs, prompt::kEnterName8);
    keys.Press(FunctionKey(5));
    // F5 is refused by each type. Types with a single answer must also refuse the other of F2 and
    // F10; scan code 0x3C is F2, so F10 is pressed when the answer is F2 and the reverse.
    if (c.refused == 2) keys.Press(c.answer.scan == 0x3C ? FunctionKey(10) : FunctionKey(2));
    keys.Then([&] {
      EXPECT_EQ(PromptLine(1), c.prompt) << c.type;
      EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below.") << c.type;
      const std::string lower = c.lower;
      EXPECT_EQ(Row(17, 22, 21 + static_cast<int>(lower.size())), lower) << c.type;
    });
    keys.Press(c.answer);
    // A known value that would be overwritten if the box left its answer in rs.key.
    rs.key = KeyRedraw;
    const KeyCode answer = MessageBox(rs, "one", "two", "", "", c.type);
    EXPECT_EQ(answer, c.answer.scan == 0x3C ? KeyF2 : KeyF10) << c.type;
    EXPECT_EQ(rs.key, KeyRedraw) << c.type;  // the answer is returned, not left as the key
    EXPECT_EQ(display.beeps(), c.refused) << c.type;
    EXPECT_EQ(PromptLine(1), "Enter NAME (1-8 Characters).") << c.type;  // put back
    EXPECT_EQ(StatusLine(1), "") << c.type;
  }
}

TEST_F(MessageBoxTest, ScreenUnderTheBoxComesBack) {
  screen.Fill({'.', 0x07});
  keys.Press(FunctionKey(2));
  MessageBox(rs, "one", "two", "three", "four", kBoxContinue);
  // The header message areas are redrawn; everything else is as it was.
  for (int row = 7; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, '.')) << row;
}

TEST_F(MessageBoxTest, ErrorMessageBoxShowsMessageN) {
  // The text has 13 characters, which leaves 27 blanks; the odd one goes to the left, giving 14
  // before the text.
  keys.Then([&] { EXPECT_EQ(Trimmed(13, 21, 60), "              Msg 37 line 1"); });
  keys.Press(FunctionKey(10));
  ErrorMessageBox(rs, box::kConfirmExit, kBoxQuitContinue);
  // Number 0 is a real entry of the box table, not a sign for no message.
  keys.Then([&] { EXPECT_EQ(Trimmed(13, 21, 60), "              Msg 0 line 1"); });
  keys.Press(FunctionKey(2));
  ErrorMessageBox(rs, box::kLineNotSet, kBoxContinue);
}

}  // namespace
}  // namespace zn::shell
