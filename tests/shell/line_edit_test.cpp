/*
 * Checks the field editor: which keys change the text, which end the edit and which only beep. A
 * table covers the keys, each row giving a start text, a key script and the expected text, ending
 * key and number of beeps. Separate tests cover colours and cursor, the body's last cell,
 * type-ahead and the time limit, which is armed outside the editor and runs on between edits.
 */
#include "shell/line_edit.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::BiosKey;
using platform::CharKey;

// There is no width member: the field is as wide as `result`, so trailing blanks in `result`
// matter. With `typing` false the text cannot be changed, and 8 and 2 end the edit instead of
// being typed.
struct EditCase {
  const char* name;
  std::string text;
  bool typing;
  bool upper_case;
  std::vector<BiosKey> keys;
  std::string result;
  KeyCode key;
  int beeps;
};

const BiosKey kEnter = platform::kKeyEnter;
const BiosKey kLeft = platform::kKeyLeft;
const BiosKey kRight = platform::kKeyRight;
const BiosKey kIns = platform::kKeyIns;
const BiosKey kDel = platform::kKeyDel;
const BiosKey kBack = platform::kKeyBackspace;

// The cursor starts on the first character and can stand one place past the last. In a field of
// three, typing 1, 2 and 3 fills it and leaves the cursor past the end, so a 4 only beeps. Ins
// opens a blank at the cursor: with the cursor on b, "abcd" becomes "a bc", and X then fills the
// gap.
const EditCase kCases[] = {
    {"typing replaces from the start",
     "abcd",
     true,
     false,
     {CharKey('x'), kEnter},
     "xbcd",
     KeyEnter,
     0},
    {"typing at the end replaces the last then beeps",
     "abc",
     true,
     false,
     {CharKey('1'), CharKey('2'), CharKey('3'), CharKey('4'), kEnter},
     "123",
     KeyEnter,
     1},
    {"short text is padded to the width", "ab", true, false, {kEnter}, "ab  ", KeyEnter, 0},
    {"upper case turns letters into capitals",
     "    ",
     true,
     true,
     {CharKey('a'), CharKey('z'), CharKey('1'), kEnter},
     "AZ1 ",
     KeyEnter,
     0},
    {"ins shifts the rest right and drops the last",
     "abcd",
     true,
     false,
     {kRight, kIns, CharKey('X'), kEnter},
     "aXbc",
     KeyEnter,
     0},
    {"ins in the last position beeps",
     "abcd",
     true,
     false,
     {kRight, kRight, kRight, kIns, kEnter},
     "abcd",
     KeyEnter,
     1},
    {"del removes and appends a blank",
     "abcd",
     true,
     false,
     {kRight, kDel, kEnter},
     "acd ",
     KeyEnter,
     0},
    {"del past the end beeps",
     "ab",
     true,
     false,
     {kRight, kRight, kDel, kEnter},
     "ab",
     KeyEnter,
     1},
    {"backspace removes before the cursor",
     "abcd",
     true,
     false,
     {kRight, kRight, kBack, kEnter},
     "acd ",
     KeyEnter,
     0},
    {"backspace at the start beeps", "abcd", true, false, {kBack, kEnter}, "abcd", KeyEnter, 1},
    {"left at the start beeps", "ab", true, false, {kLeft, kEnter}, "ab", KeyEnter, 1},
    {"right stops one past the end",
     "ab",
     true,
     false,
     {kRight, kRight, kRight, kEnter},
     "ab",
     KeyEnter,
     1},
    {"8 and 2 are typed in a typing field",
     "  ",
     true,
     false,
     {CharKey('8'), CharKey('2'), kEnter},
     "82",
     KeyEnter,
     0},
    {"8 ends a non-typing field", "On ", false, false, {CharKey('8')}, "On ", KeyPad8, 0},
    {"2 ends a non-typing field", "On ", false, false, {CharKey('2')}, "On ", KeyPad2, 0},
    {"every editing key beeps in a non-typing field",
     "On ",
     false,
     false,
     {CharKey('x'), kIns, kDel, kBack, kLeft, kRight, kEnter},
     "On ",
     KeyEnter,
     6},
    {"control characters are not taken",
     "ab",
     true,
     false,
     {CharKey('\x01'), CharKey('\x7F'), kEnter},
     "ab",
     KeyEnter,
     2},
    {"shift-f10 beeps and the edit goes on",
     "ab",
     true,
     false,
     {platform::ShiftFunctionKey(10), kEnter},
     "ab",
     KeyEnter,
     1},
    {"tab ends", "ab", true, false, {platform::kKeyTab}, "ab", KeyTab, 0},
    {"shift-tab ends", "ab", true, false, {platform::kKeyShiftTab}, "ab", KeyShiftTab, 0},
    {"esc ends", "ab", true, false, {platform::kKeyEsc}, "ab", KeyEsc, 0},
    {"f5 ends", "ab", true, false, {platform::FunctionKey(5)}, "ab", KeyF5, 0},
    {"shift-f1 ends", "ab", true, false, {platform::ShiftFunctionKey(1)}, "ab", KeyShiftF1, 0},
    {"up ends", "ab", true, false, {platform::kKeyUp}, "ab", KeyUp, 0},
    {"down ends", "ab", true, false, {platform::kKeyDown}, "ab", KeyDown, 0},
    {"pgdn ends", "ab", true, false, {platform::kKeyPgDn}, "ab", KeyPgDn, 0},
    {"home ends", "ab", true, false, {platform::kKeyHome}, "ab", KeyHome, 0},
};

class LineEditTest : public testing::ShellTest {};

TEST_F(LineEditTest, KeysTable) {
  for (const auto& c : kCases) {
    // Beeps add up over the whole test, so each row starts its count from zero.
    display.ResetBeeps();
    for (const auto& k : c.keys) keys.Press(k);
    // A value no row expects, so an edit that failed to set the key would be noticed.
    KeyCode key = KeyRedraw;
    const std::string result =
        LineEdit(rs, c.text, c.upper_case, c.typing, static_cast<int>(c.result.size()), 5, 3, key);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(key, c.key) << c.name;
    EXPECT_EQ(display.beeps(), c.beeps) << c.name;
    EXPECT_EQ(keys.remaining(), 0u) << c.name;
  }
}

TEST_F(LineEditTest, DrawsBlackOnGreyWithTheCursorOnlyWhenTyping) {
  // The editor's column and row count within the selected window. With the body selected, (5, 3)
  // is screen column 6, row 9.
  rs.tty.SelectWindow(BodyWindow);
  keys.Then([&] {
    EXPECT_EQ(Row(9, 6, 9), "abcd");  // body (5, 3)
    EXPECT_EQ(screen.At(6, 9).attr, 0x70);
    EXPECT_TRUE(screen.cursor_shape().Visible());
    EXPECT_EQ(screen.cursor_column(), 6);
  });
  // Runs after the Right key has been handled and before Enter, when the cursor has moved one
  // cell.
  keys.Press(kRight).Then([&] { EXPECT_EQ(screen.cursor_column(), 7); });
  keys.Press(kEnter);
  KeyCode key;
  LineEdit(rs, "abcd", false, true, 4, 5, 3, key);
  // The editor hides the cursor again when it ends; a field that takes no typing never shows it,
  // as the second edit checks.
  EXPECT_FALSE(screen.cursor_shape().Visible());

  keys.Then([&] { EXPECT_FALSE(screen.cursor_shape().Visible()); }).Press(kEnter);
  LineEdit(rs, "abcd", false, false, 4, 5, 3, key);
}

// Three characters from column 76 end at column 78 of row 15, the body's last cell. Writing there
// would normally scroll the window, and the text in row 14 would move up to row 13.
TEST_F(LineEditTest, AFieldEndingAtTheBodysLastCellDoesNotScrollTheBody) {
  rs.tty.SelectWindow(BodyWindow);
  rs.tty.GotoXY(1, 14);
  rs.tty.WriteText("row fourteen");
  keys.Press(CharKey('x')).Press(kEnter);
  KeyCode key;
  EXPECT_EQ(LineEdit(rs, "abc", false, true, 3, 76, 15, key), "xbc");
  EXPECT_EQ(BodyRow(14), "row fourteen");
  EXPECT_EQ(Row(21, 77, 79), "xbc");
}

TEST_F(LineEditTest, TypeAheadIsDropped) {
  // The z was waiting before the edit began and is thrown away; the a comes while the editor waits
  // and is taken.
  keys.TypeAhead(CharKey('z')).Press(CharKey('a')).Press(kEnter);
  KeyCode key;
  EXPECT_EQ(LineEdit(rs, "  ", false, true, 2, 1, 1, key), "a ");
}

TEST_F(LineEditTest, TimeOutCountsAllTimeSinceItWasArmed) {
  // Sets one deadline for all edits that follow, not a limit for each. Of the 3 minutes, the first
  // edit uses 2 and the time outside 30 seconds, so the second edit has 30 seconds left.
  ArmEditTimeout(rs, std::chrono::minutes(3));
  // Two minutes pass before the first edit, which ends normally.
  keys.Wait(std::chrono::minutes(2)).Press(kEnter);
  KeyCode key;
  LineEdit(rs, "ab", false, true, 2, 1, 1, key);
  EXPECT_EQ(key, KeyEnter);
  clock.Advance(std::chrono::seconds(30));  // time outside the editor counts too
  // The next key would come after two more minutes: the edit ends at the deadline instead.
  const auto before = clock.Now();
  // This key is due 2 minutes from now, 90 seconds after the deadline, so the edit ends without it
  // and the text stays "ab".
  keys.Wait(std::chrono::minutes(2)).Press(CharKey('x'));
  const std::string text = LineEdit(rs, "ab", false, true, 2, 1, 1, key);
  EXPECT_EQ(key, KeyTimeout);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(clock.Now() - before, std::chrono::seconds(30));
  // Running out clears the deadline; otherwise the next edit would end at once.
  EXPECT_FALSE(rs.edit_deadline.has_value());
  // Disarmed: the next edit waits as long as it takes, and gets the late key.
  keys.Press(kEnter);
  EXPECT_EQ(LineEdit(rs, "ab", false, true, 2, 1, 1, key), "xb");
  EXPECT_EQ(key, KeyEnter);
  // The x was still on its way and arrives at its own time, 2 minutes after `before`, where the
  // third edit takes it.
  EXPECT_EQ(clock.Now() - before, std::chrono::minutes(2));
}

}  // namespace
}  // namespace zn::shell
