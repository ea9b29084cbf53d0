/*
 * Checks the key bar in screen rows 23 to 25. DrawKeyBar takes the menu from rs.menu_id and the
 * set from its argument, so each drawing test assigns rs.menu_id first. The last test reads the
 * label tables directly, without drawing.
 */
#include <gtest/gtest.h>

#include "shell/key_bar_tables.h"
#include "shell/menu.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

class KeyBarTest : public testing::ShellTest {};

TEST_F(KeyBarTest, MainMenuBarEndsInToDosWithoutScrolling) {
  rs.menu_id = kMainMenuId;
  // A marker just above the bar: if writing the three full rows scrolled the screen, it would not
  // stay in row 22.
  screen.At(1, 22) = {'#', 0x07};
  DrawKeyBar(rs, KeyBarSet{3});
  EXPECT_EQ(Trimmed(23),
            " F1       F2       F3      F4      F5      F6      F7      F8      F9      F10");
  EXPECT_EQ(Trimmed(24),
            "HELP   SERVICE    GET    CHANGE   PRINT                          SETUP     EXIT");
  // The final S of TO DOS falls in column 80 of row 25, the last cell of the screen, where an
  // ordinary write would move the cursor on and scroll.
  EXPECT_EQ(Row(25),
            "                  SAVE    VIEW                                            TO DOS");
  EXPECT_EQ(screen.At(1, 22).ch, '#');
  EXPECT_EQ(screen.At(80, 25).attr, 0x70);  // black on light grey
  EXPECT_EQ(rs.key_bar_set, KeyBarSet{3});
  EXPECT_EQ(rs.tty.window(), WindowRect(BodyWindow));
}

TEST_F(KeyBarTest, TheSIsOnlyForTheMainMenu) {
  rs.menu_id = kSetupMenuId;
  DrawKeyBar(rs, KeyBarSet{3});
  EXPECT_EQ(screen.At(80, 25).ch, ' ');
}

TEST_F(KeyBarTest, SetWithoutEntryShowsOnlyTheKeyNumbers) {
  rs.menu_id = kGetSaveMenuId;
  DrawKeyBar(rs, KeyBarSet{5});
  EXPECT_EQ(Trimmed(23),
            " F1       F2       F3      F4      F5      F6      F7      F8      F9      F10");
  EXPECT_EQ(Trimmed(24), "");
  EXPECT_EQ(Trimmed(25), "");
}

TEST_F(KeyBarTest, EveryTableHasTheHelpBarAndTheBlankPrintingBar) {
  for (MenuId menu_id : {kMainMenuId, kServiceMenuId, kGetSaveMenuId, kChangeViewMenuId,
                         kPrintMenuId, kFileMaintenanceMenuId, kSetupMenuId}) {
    const int n = NumberOf(menu_id);
    EXPECT_TRUE(KeyBarLabelsFor(menu_id, keybar::kHelpPage).upper.starts_with("MORE   KEYBOARD"))
        << n;
    EXPECT_EQ(KeyBarLabelsFor(menu_id, keybar::kBlank).upper, "") << n;
    EXPECT_EQ(KeyBarLabelsFor(menu_id, keybar::kBlank).lower, " ") << n;
  }
  // An entry may consist of blanks alone, here 56 of them.
  EXPECT_EQ(KeyBarLabelsFor(MenuId{2}, KeyBarSet{15}).lower, std::string(56, ' '));
  EXPECT_EQ(KeyBarLabelsFor(MenuId{1}, KeyBarSet{1}).upper, "");
}

}  // namespace
}  // namespace zn::shell
