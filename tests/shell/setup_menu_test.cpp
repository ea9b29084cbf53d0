/*
 * Drives the setup menu through its two screens and back, and checks which settings SetDefaults
 * changes for each selector. The menu and the screens share rs: each sets its own tag, menu id and
 * key bar on entry, and leaving must put back what was there before.
 */
#include "shell/setup_menu.h"

#include <gtest/gtest.h>

#include "shell/colour_schemes.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::FunctionKey;

class SetupMenuTest : public testing::ShellTest {};

TEST_F(SetupMenuTest, F3AndF7OpenTheirScreensAndComeBack) {
  // Set to the main menu so that the check after the run can see it restored.
  rs.menu_id = kMainMenuId;
  keys.Then([&] {
    EXPECT_EQ(BodyRow(2), std::string(22, ' ') + "SERVICE SOFTWARE CONFIGURATION MENU");
    EXPECT_EQ(Trimmed(13, 9, 79), "F3  - PC CONFIGURATION:  Drives, Paths, Ports, Etc.");
    EXPECT_EQ(Trimmed(17, 9, 79), "F7  - SCREEN COLOR Configuration");
    EXPECT_EQ(TagLine(), " SETUP");
    EXPECT_EQ(rs.menu_id, kSetupMenuId);
  });
  keys.Press(FunctionKey(3)).Then([&] {
    EXPECT_EQ(TagLine(), " SETUP:COMPUTER");
    EXPECT_EQ(rs.key_bar_set, KeyBarSet{4});
  });
  keys.Press(FunctionKey(10)).Then([&] {
    EXPECT_EQ(TagLine(), " SETUP");
    EXPECT_EQ(rs.key_bar_set, KeyBarSet{2});
    EXPECT_EQ(Trimmed(24),
              "HELP               PC                            SCREEN                    EXIT");
  });
  keys.Press(FunctionKey(7)).Then([&] { EXPECT_EQ(TagLine(), " SETUP:SCREEN"); });
  keys.Press(FunctionKey(10));
  // An undefined key is reported and the menu stays open, so F10 is still needed to leave.
  keys.Press(FunctionKey(5)).Then([&] {
    EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below.");
  });
  keys.Press(FunctionKey(10));
  rs.link_unavailable = false;
  SetupMenu(rs, KeyBarSet{3});
  EXPECT_EQ(keys.remaining(), 0u);
  EXPECT_EQ(rs.menu_id, kMainMenuId);
  EXPECT_EQ(rs.key_bar_set, KeyBarSet{3});
}

TEST_F(SetupMenuTest, EscInAScreenUnwindsThroughTheMenu) {
  // No F10 follows: Esc inside the colour screen must end the menu as well.
  keys.Press(FunctionKey(7)).Press(platform::kKeyEsc);
  EXPECT_EQ(SetupMenu(rs, keybar::main_menu::kMenu), KeyDone::kLeaveToMain);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(SetupMenuTest, DefaultsBySelector) {
  struct Case {
    int selector;
    bool monochrome;
    const ColourScheme* colours;  // nullptr: unchanged
    bool paths;
  };
  const ColourScheme odd = {1, 2, 3, 4, 5, 6, 7, 3};
  // All and Colours follow the display, while Mono and Colour name a scheme outright, so those two
  // are tried on the opposite kind of display.
  const Case cases[] = {
      {kDefaultsAll, false, &kColourScheme, true},
      {kDefaultsAll, true, &kMonoScheme, true},
      {kDefaultsColours, false, &kColourScheme, false},
      {kDefaultsColours, true, &kMonoScheme, false},
      {kDefaultsPaths, false, nullptr, true},
      {kDefaultsMono, false, &kMonoScheme, false},
      {kDefaultsColour, true, &kColourScheme, false},
  };
  for (const auto& c : cases) {
    display.SetMonochrome(c.monochrome);
    // Every setting is given a value unlike its default before each case, such as port 3 against
    // 1, so an untouched one can be told from a reset one.
    rs.config.colours = odd;
    rs.config.archive_path.SetText("/srv/a");
    rs.config.port = 3;
    rs.config.carried_word = 7;
    SetDefaults(rs, c.selector);
    EXPECT_EQ(rs.config.colours, c.colours ? *c.colours : odd) << c.selector;
    EXPECT_EQ(rs.config.archive_path.Text().substr(0, 8), c.paths ? "ARCHIVE " : "/srv/a  ");
    EXPECT_EQ(rs.config.port, c.paths ? 1 : 3);
    EXPECT_EQ(rs.config.carried_word, c.paths ? 2 : 7);
    if (c.paths) {
      EXPECT_EQ(rs.config.backup_path.Text(), "BACKUP" + std::string(58, ' '));
      EXPECT_EQ(rs.config.third_path.Text(), std::string(64, ' '));
      // The length byte counts the padding: it is 64 although ARCHIVE has only 7 letters.
      EXPECT_EQ(rs.config.archive_path.bytes[0], 64);
    }
  }
}

}  // namespace
}  // namespace zn::shell
