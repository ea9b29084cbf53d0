/*
 * Checks the key bar on screen rows 23 to 25. Its labels depend on both the menu id and the set
 * number, so tests set rs.menu_id before drawing.
 */
#include <gtest/gtest.h>

#include "shell/key_bar_tables.h"
#include "shell/menu.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

class KeyBarTest : public testing::ShellTest {};

TEST_F(KeyBarTest, MainMenuBarEndsInToDosWithoutScrolling) {
  rs.menu_id = 0;
  // A mark just above the bar: if writing the last cell of row 25 scrolled the screen, it would
  // move.
  screen.At(1, 22) = {'#', 0x07};
  DrawKeyBar(rs, 3);
  EXPECT_EQ(Trimmed(23),
            " F1       F2       F3      F4      F5      F6      F7      F8      F9      F10");
  EXPECT_EQ(Trimmed(24),
            "HELP   SERVICE    GET    CHANGE   PRINT                          SETUP     EXIT");
  EXPECT_EQ(Row(25),
            "                  SAVE    VIEW                                            TO DOS");
  EXPECT_EQ(screen.At(1, 22).ch, '#');
  EXPECT_EQ(screen.At(80, 25).attr, 0x70);  // black on light grey
  EXPECT_EQ(rs.key_bar_set, 3);
  // The body window is selected again, so later writes use body coordinates.
  EXPECT_EQ(rs.tty.window(), WindowRect(BodyWindow));
}

TEST_F(KeyBarTest, TheSIsOnlyForTheMainMenu) {
  rs.menu_id = 9;
  DrawKeyBar(rs, 3);
  EXPECT_EQ(screen.At(80, 25).ch, ' ');
}

// The lookup finds nothing for menu 3, set 5, yet the key numbers are drawn.
TEST_F(KeyBarTest, SetWithoutEntryShowsOnlyTheKeyNumbers) {
  rs.menu_id = 3;
  DrawKeyBar(rs, 5);
  EXPECT_EQ(Trimmed(23),
            " F1       F2       F3      F4      F5      F6      F7      F8      F9      F10");
  EXPECT_EQ(Trimmed(24), "");
  EXPECT_EQ(Trimmed(25), "");
}

TEST_F(KeyBarTest, EveryTableHasTheHelpBarAndTheBlankPrintingBar) {
  for (int menu_id : {0, 2, 3, 4, 5, 6, 9}) {
    EXPECT_TRUE(KeyBarLabelsFor(menu_id, 1).upper.starts_with("MORE   KEYBOARD")) << menu_id;
    EXPECT_EQ(KeyBarLabelsFor(menu_id, 10).upper, "") << menu_id;
    EXPECT_EQ(KeyBarLabelsFor(menu_id, 10).lower, " ") << menu_id;
  }
  EXPECT_EQ(KeyBarLabelsFor(2, 15).lower, std::string(56, ' '));
  // Menu id 1 has no table, so even the help bar is empty.
  EXPECT_EQ(KeyBarLabelsFor(1, 1).upper, "");
}

}  // namespace
}  // namespace zn::shell
