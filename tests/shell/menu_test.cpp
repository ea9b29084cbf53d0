/*
 * Runs menus against scripted keys and checks what they draw and how they are left. RunMenu shows
 * a menu, hands the key to its dispatch function and returns a KeyDone that an outer menu receives
 * from its own dispatch. EnterScreen and LeaveScreen work as a pair around a screen: the first
 * saves the tag trail in the caller's string, the second puts it back. Keys are queued before the
 * call, because the call returns only once the menu is left.
 */
#include "shell/menu.h"

#include <gtest/gtest.h>

#include "shell/messages.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::FunctionKey;
using platform::kKeyEsc;

class MenuTest : public testing::ShellTest {
 protected:
  // A menu whose F3 opens `inner` (when given) and counts how often it ran.
  MenuDefinition Menu(std::string tag, int menu_id,
                      std::function<KeyDone(KeyBarSet)> inner = nullptr) {
    MenuDefinition m;
    m.menu_id = MenuId{menu_id};
    m.set = KeyBarSet{2};
    m.tag = std::move(tag);
    m.title = "TEST MENU " + std::to_string(menu_id);
    m.lines = {"F1  - HELP", "F2  -", "F3  - DEEPER", "F4  -", "F5  -",
               "F6  -",      "F7  -", "F8  -",        "F9  -", "F10 - EXIT/Return To MAIN Menu"};
    // An empty optional tells RunMenu that the key is not defined here, which leads to status 7
    // and a beep. F3 is also undefined when no inner function is given.
    m.dispatch = [inner](KeyCode key, KeyBarSet set) -> std::optional<KeyDone> {
      if (key != KeyF3 || !inner) return std::nullopt;
      return inner(set);
    };
    return m;
  }
};

TEST_F(MenuTest, ShowMenuDrawsTitleUnderlineAndLines) {
  rs.menu.title = "GET / SAVE MENU";
  rs.menu.lines[1] = "F2  - READ";
  keys.Press(FunctionKey(2));
  ShowMenu(rs);
  EXPECT_EQ(rs.key, KeyF2);
  // Title at body column 40 - 15/2 = 33, i.e. screen column 34.
  EXPECT_EQ(Row(8, 34, 48), "GET / SAVE MENU");
  EXPECT_EQ(Row(9, 34, 48), std::string(15, '\xC4'));
  EXPECT_EQ(Trimmed(9, 2, 33), "");
  EXPECT_EQ(Trimmed(11, 9, 79), "F1  - HELP");
  EXPECT_EQ(Trimmed(12, 9, 79), "F2  - READ");
  EXPECT_EQ(PromptLine(1), "Select Function Key F1 - F10.");
  // ShowMenu empties the title and lines after drawing them, so they must be filled again before
  // each call and cannot leak into the next menu.
  EXPECT_TRUE(rs.menu.title.empty());
  EXPECT_TRUE(rs.menu.lines[1].empty());
}

TEST_F(MenuTest, EmptyTitleIsMenuWithNoName) {
  keys.Press(FunctionKey(10));
  ShowMenu(rs);
  // The default name has 17 characters, so it starts at 40 - 8 = 32, after 31 blanks.
  EXPECT_EQ(BodyRow(2), std::string(31, ' ') + "Menu With No Name");  // column 40 - 17 / 2
}

TEST_F(MenuTest, UndefinedKeyBeepsAndShowsStatus7) {
  keys.Press(FunctionKey(7)).Press(platform::CharKey('x')).Press(FunctionKey(10));
  const KeyDone done = RunMenu(rs, Menu("SETUP", 9), KeyBarSet{3});
  // "x" is no key of the key reader: it beeps there; F7 has no entry: status 7 and a beep.
  EXPECT_EQ(display.beeps(), 2);
  EXPECT_EQ(rs.status_lines[0], "");  // LeaveScreen emptied it
  EXPECT_EQ(done, KeyDone::kRedraw);
  EXPECT_EQ(rs.menu_id, kMainMenuId);
}

TEST_F(MenuTest, StatusSevenIsShownWhileTheMenuWaits) {
  // The callback runs once F7 has been handled and the menu waits again, the one moment when the
  // status is on screen; leaving the menu clears it.
  keys.Press(FunctionKey(7)).Then([&] {
    EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below.");
    EXPECT_EQ(TagLine(), " SETUP");
    EXPECT_EQ(rs.menu_id, kSetupMenuId);
  });
  keys.Press(FunctionKey(10));
  RunMenu(rs, Menu("SETUP", 9), KeyBarSet{3});
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(MenuTest, EscUnwindsThreeMenusWhileF10LeavesOne) {
  int third_runs = 0;
  int second_shown = 0;
  // Both wrappers return RunMenu's result unchanged, which is how an Esc in the third menu reaches
  // the first.
  auto third = [&](KeyBarSet set) {
    ++third_runs;
    return RunMenu(rs, Menu(":THIRD", 4), set);
  };
  auto second = [&](KeyBarSet set) {
    ++second_shown;
    return RunMenu(rs, Menu(":SECOND", 3, third), set);
  };
  // F3 F3 into the third menu, F10 back to the second, F3 in again, then Esc.
  keys.Press(FunctionKey(3)).Press(FunctionKey(3)).Then([&] {
    EXPECT_EQ(TagLine(), " FIRST:SECOND:THIRD");
  });
  keys.Press(FunctionKey(10)).Then([&] { EXPECT_EQ(TagLine(), " FIRST:SECOND"); });
  keys.Press(FunctionKey(3)).Press(kKeyEsc);
  const KeyDone done = RunMenu(rs, Menu("FIRST", 2, second), KeyBarSet{3});
  // F3 opens the third menu twice, before and after the F10. The second menu is entered once,
  // since F10 from the third falls back into its running loop.
  EXPECT_EQ(third_runs, 2);
  EXPECT_EQ(second_shown, 1);
  EXPECT_EQ(done, KeyDone::kLeaveToMain);  // the main menu draws itself again
  EXPECT_EQ(rs.screen_tag, "");
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(MenuTest, LeaveScreenPutsBackTagKeyBarAndEmptiesMessages) {
  rs.menu_id = kMainMenuId;
  rs.screen_tag = "";
  std::string saved;
  EnterScreen(rs, KeyBarSet{5}, ":HELP", saved);
  EXPECT_EQ(rs.screen_tag, ":HELP");
  EXPECT_EQ(rs.key, KeyRedraw);
  SetStatusLines(rs, "status");
  ShowStatus(rs, false, false, status::kKept);
  ShowPrompt(rs, prompt::kPressF10ToReturn);
  LeaveScreen(rs, KeyBarSet{3}, saved);
  EXPECT_EQ(rs.screen_tag, "");
  EXPECT_EQ(rs.key_bar_set, KeyBarSet{3});
  EXPECT_EQ(StatusLine(1), "");
  EXPECT_EQ(PromptLine(1), "");
  EXPECT_EQ(rs.status_lines[0], "");
  EXPECT_EQ(rs.prompt_lines[0], "");
  // The S in the corner belongs to set 3 of the main menu, so the bar was really drawn again and
  // not just recorded in rs.key_bar_set.
  EXPECT_EQ(screen.At(80, 25).ch, 'S');
}

TEST_F(MenuTest, TagTrailKeepsItsLast80Characters) {
  rs.screen_tag = std::string(75, 'x');
  std::string saved;
  EnterScreen(rs, KeyBarSet{1}, ":ABCDEFGHIJ", saved);
  // 75 + 11 = 86 characters, so the oldest 6 are dropped from the front. The saved copy keeps all
  // 75, so leaving restores the full trail.
  EXPECT_EQ(rs.screen_tag.size(), 80u);
  EXPECT_TRUE(rs.screen_tag.ends_with(":ABCDEFGHIJ"));
  EXPECT_EQ(saved, std::string(75, 'x'));
}

}  // namespace
}  // namespace zn::shell
