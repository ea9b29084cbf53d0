/*
 * Writes through a Tty and reads the cells back from the Screen beneath it, to pin down how
 * windows, scrolling, popups and the cursor behave. Cursor positions count from the top left of
 * the selected window, while the rows and columns checked are those of the whole screen. The tests
 * on scrolling place a mark in a row that would move, or be overwritten, if the wrong cells
 * scrolled.
 */
#include "shell/tty.h"

#include <gtest/gtest.h>

#include "support/screen_rows.h"

namespace zn::shell {
namespace {

using testing::RowText;
using testing::RowTrimmed;

class TtyTest : public ::testing::Test {
 protected:
  platform::Screen screen;
  Tty tty{screen};
};

// Foregrounds above 15 set the top bit: 25 on 1 is 9 for the low colour bits, 0x10 for the
// background and 0x80, together 0x99.
TEST_F(TtyTest, AttributeFollowsThePcFormula) {
  struct Case {
    int fg, bg;
    std::uint8_t attr;
  };
  const Case cases[] = {{7, 0, 0x07},  {9, 0, 0x09},  {14, 1, 0x1E}, {15, 4, 0x4F},
                        {16, 0, 0x80}, {31, 7, 0xFF}, {25, 1, 0x99}, {0, 7, 0x70}};
  for (const auto& c : cases) {
    EXPECT_EQ(MakeAttribute(c.fg, c.bg), c.attr) << c.fg << " on " << c.bg;
  }
}

TEST_F(TtyTest, WriteReachingTheLastCellScrollsThatWindowOnly) {
  tty.SelectWindow(FullScreen);
  tty.SetAttribute(0x07);
  tty.ClearWindow();
  screen.At(1, 6) = {'#', 0x07};  // just above the body window
  tty.SelectWindow(BodyWindow);
  tty.GotoXY(1, 1);
  tty.WriteText("top");
  // The body is 78 columns wide from screen column 2, so nine characters from column 70 end
  // exactly in column 78. Filling that cell scrolls at once: the text moves from screen row 21 to
  // 20 and the cursor goes to the start of the emptied row.
  tty.GotoXY(70, 15);
  tty.WriteText("012345678");  // the last character lands in the bottom-right cell
  EXPECT_EQ(RowTrimmed(screen, 6), "#");
  EXPECT_EQ(RowTrimmed(screen, 7), "");  // "top" scrolled out of the window
  EXPECT_EQ(RowTrimmed(screen, 20, 71, 80), "012345678");
  EXPECT_EQ(RowTrimmed(screen, 21), "");
  EXPECT_EQ(tty.WhereX(), 1);
  EXPECT_EQ(tty.WhereY(), 15);
}

TEST_F(TtyTest, WriteWrapsAtTheWindowEdge) {
  tty.SetWindow(Rect{10, 5, 14, 6});
  tty.ClearWindow();
  tty.WriteText("abcdefg");
  EXPECT_EQ(RowTrimmed(screen, 5, 10, 14), "abcde");
  EXPECT_EQ(RowTrimmed(screen, 6, 10, 14), "fg");
  EXPECT_EQ(RowTrimmed(screen, 5, 15, 20), "");
}

TEST_F(TtyTest, ClippedWriteNeverWrapsOrScrolls) {
  tty.SetWindow(Rect{42, 4, 79, 5});
  tty.ClearWindow();
  // This is the last row of a window 38 columns wide, so 7 of the 45 characters are dropped. A
  // scroll would have shown the x's in row 4.
  tty.GotoXY(1, 2);
  tty.WriteClipped(std::string(45, 'x'));
  EXPECT_EQ(RowTrimmed(screen, 5, 42, 80), std::string(38, 'x'));
  EXPECT_EQ(RowTrimmed(screen, 4, 42, 80), "");
}

TEST_F(TtyTest, CornerCharDoesNotScroll) {
  tty.SelectWindow(KeyBarWindow);
  tty.ClearWindow();
  tty.GotoXY(1, 1);
  tty.WriteText("row23");
  // An ordinary write to the last cell of this window would scroll it and push "row23" out of its
  // top row.
  tty.PutCornerChar('S');
  EXPECT_EQ(screen.At(80, 25).ch, 'S');
  EXPECT_EQ(RowTrimmed(screen, 23), "row23");
}

TEST_F(TtyTest, NestedPopupsRestoreInOrder) {
  screen.Fill({'.', 0x07});
  tty.SelectWindow(BodyWindow);
  tty.GotoXY(5, 5);
  // The first corner lies just outside the popup: 9, 8 to 30, 12 covers columns 10 to 30 and rows
  // 9 to 12.
  tty.OpenPopup(9, 8, 30, 12);
  tty.WriteText("first");
  tty.OpenPopup(19, 9, 40, 11);
  tty.WriteText("second");
  tty.ClosePopup();
  EXPECT_EQ(RowText(screen, 9, 1, 31), std::string(9, '.') + "first" + std::string(16, ' ') + ".");
  // The inner popup covered columns 20 to 40 of this row. Closing it brings back the outer popup's
  // blanks up to column 30 and the dots beyond.
  EXPECT_EQ(RowTrimmed(screen, 10, 1, 40),
            std::string(9, '.') + std::string(21, ' ') + std::string(10, '.'));
  tty.ClosePopup();
  for (int row = 1; row <= platform::kRows; ++row) {
    EXPECT_EQ(RowTrimmed(screen, row), std::string(80, '.')) << row;
  }
  // Closing the outer popup also brings back the window and cursor that were in use before it
  // opened.
  EXPECT_EQ(tty.window(), WindowRect(BodyWindow));
  EXPECT_EQ(tty.WhereX(), 5);
  EXPECT_EQ(tty.WhereY(), 5);
}

TEST_F(TtyTest, CursorShapeByDisplayKind) {
  // The second argument picks the cursor's scan lines, 11 to 12 or 6 to 7.
  tty.SetCursorVisible(true, true);
  EXPECT_EQ(screen.cursor_shape(), (platform::CursorShape{11, 12}));
  tty.SetCursorVisible(true, false);
  EXPECT_EQ(screen.cursor_shape(), (platform::CursorShape{6, 7}));
  tty.SetCursorVisible(false, false);
  EXPECT_FALSE(screen.cursor_shape().Visible());
}

}  // namespace
}  // namespace zn::shell
