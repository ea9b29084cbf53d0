/*
 * Drives the CHANGE/VIEW menu with a script of keys and checks that is queued before the menu is
 * called. The checks run while the menu or a screen opened from it is up, and the call returns
 * when the script leads out with F10 or Esc. What the menu sets in the run state for itself is
 * checked from inside the script, and what it gives back to its caller after the return.
 */
#include "editor/change_view_menu.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace zn::editor {
namespace {

class ChangeViewMenuTest : public EditorTest {
 protected:
  ChangeViewMenuTest() { LoadCodeplug(); }
  // The line that names where F10 leads, which changes with the caller.
  std::string F10Line() const { return Trimmed(20, 9, 79); }
};

// The menu's tag is added to the caller's with a colon: ":SRVC:CCH" becomes
// ":SRVC:CCH:CHANGE/VIEW". An empty caller tag gives plain "CHANGE/VIEW".
TEST_F(ChangeViewMenuTest, TagF10LineAndMenuIdFollowTheCaller) {
  const struct {
    bool from_head_screen;
    shell::KeyBarSet caller_set;
    shell::MenuId caller_menu_id;
    std::string caller_tag;
    std::string tag;
    std::string f10_line;
  } cases[] = {
      {false, shell::keybar::main_menu::kMenu, shell::kMainMenuId, "", "CHANGE/VIEW",
       "F10 - Return to MAIN Menu"},
      {true, shell::keybar::service::kHeadType, shell::kServiceMenuId, ":SRVC:CCH",
       ":SRVC:CCH:CHANGE/VIEW", "F10 - Return to CHANGE CONTROL HEAD TYPE Menu"},
  };
  for (const auto& c : cases) {
    rs.menu_id = c.caller_menu_id;
    rs.screen_tag = c.caller_tag;
    keys.Then([&] {
      EXPECT_EQ(rs.menu_id, shell::kChangeViewMenuId);
      EXPECT_EQ(rs.screen_tag, c.tag);
      EXPECT_NE(TagLine().find(c.tag), std::string::npos);
      EXPECT_EQ(F10Line(), c.f10_line);
      EXPECT_EQ(Trimmed(8, 2, 79), std::string(27, ' ') + "CHANGE/VIEW CODEPLUG MENU");
      EXPECT_EQ(Trimmed(12, 9, 79), "F2  - RADIO Configuration: Time Out Timer, Options");
      EXPECT_EQ(Trimmed(15, 9, 79), "F5  - MODE Configurations: Frequency, Squelch Type and Codes");
      EXPECT_EQ(Trimmed(23 + 1, 1, 80),
                "HELP    RADIO                     MODE                                     EXIT");
    });
    PressF(10);
    const shell::KeyDone done = ChangeViewMenu(rs, image, c.caller_set, c.from_head_screen);
    // The menu id and tag differed while the menu was up, so finding the caller's values here
    // shows that they were put back.
    EXPECT_EQ(rs.menu_id, c.caller_menu_id) << c.tag;
    EXPECT_EQ(rs.key_bar_set, c.caller_set);
    EXPECT_EQ(rs.screen_tag, c.caller_tag);
    EXPECT_EQ(done, shell::KeyDone::kRedraw);
  }
}

TEST_F(ChangeViewMenuTest, HeaderTakesTheCodeplugsIdentity) {
  // Loading the codeplug filled both fields. They are emptied so that what is found afterwards
  // must come from the menu.
  rs.model_number.clear();
  rs.radio_serial.clear();
  PressF(10);
  ChangeViewMenu(rs, image, shell::KeyBarSet{3}, false);
  EXPECT_EQ(rs.model_number, std::string(kUhfClamshell));
  EXPECT_EQ(rs.radio_serial, std::string(kTestSerial));
  EXPECT_NE(Row(3).find("Model: V58QRN5PB1_W"), std::string::npos);
}

TEST_F(ChangeViewMenuTest, FromTheHeadScreenTheModelNumberIsThatScreensOwn) {
  // Differs from the loaded codeplug's V58QRN5PB1_W, so the check below can tell a kept model
  // number from a copied one. The serial number is still filled in.
  rs.model_number = "V58QRN5SC8_W";
  rs.radio_serial.clear();
  PressF(10);
  ChangeViewMenu(rs, image, shell::KeyBarSet{13}, true);
  EXPECT_EQ(rs.model_number, "V58QRN5SC8_W");
  EXPECT_EQ(rs.radio_serial, std::string(kTestSerial));
}

TEST_F(ChangeViewMenuTest, KeysWithoutAnEntryShowStatus7AndBeep) {
  for (int f : {3, 4, 6, 7, 8, 9}) {
    PressF(f);
    // f is captured by value because the loop variable is gone by the time the script runs.
    keys.Then(
        [&, f] { EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below.") << "F" << f; });
  }
  PressF(10);
  ChangeViewMenu(rs, image, shell::KeyBarSet{3}, false);
  EXPECT_EQ(display.beeps(), 6);
}

TEST_F(ChangeViewMenuTest, F2AndF5OpenTheTwoEditorScreens) {
  PressF(2);
  keys.Then([&] {
    EXPECT_NE(Screen().find("RADIO-WIDE CONFIGURATION"), std::string::npos);
    EXPECT_EQ(rs.screen_tag, "CHANGE/VIEW:RADIO");
  });
  PressF(10);
  keys.Then([&] { EXPECT_NE(Screen().find("CHANGE/VIEW CODEPLUG MENU"), std::string::npos); });
  PressF(5);
  keys.Then([&] {
    EXPECT_NE(Screen().find("MODE CONFIGURATION"), std::string::npos);
    EXPECT_EQ(rs.screen_tag, "CHANGE/VIEW:MODE");
  });
  // The first F10 leaves the mode screen and the second leaves the menu.
  PressF(10);
  PressF(10);
  ChangeViewMenu(rs, image, shell::KeyBarSet{3}, false);
  EXPECT_EQ(display.beeps(), 0);
}

TEST_F(ChangeViewMenuTest, EscInAnEditorScreenUnwindsPastTheMenu) {
  PressF(5);
  // No F10 follows, so the menu has to return by itself when the screen under it reports the Esc.
  keys.Press(kKeyEsc);
  EXPECT_EQ(ChangeViewMenu(rs, image, shell::keybar::main_menu::kMenu, false),
            shell::KeyDone::kLeaveToMain);
  EXPECT_EQ(rs.menu_id, shell::kMainMenuId);
}

}  // namespace
}  // namespace zn::editor
