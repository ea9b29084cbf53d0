/*
 * Drives the CHANGE CONTROL HEAD TYPE screen from its explaining box to each way out. The tests
 * queue keys and checks first and then call Run, which returns when the script leaves the screen.
 * A head type passes through two stages: the arrows change the value in the field, and Enter, F8,
 * F6 or leaving applies it to the model number and the records. Programming goes to a callback
 * that records its calls, and F3 brings back the codeplug as it was when the screen opened.
 */
#include "editor/head_type_screen.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "shell/catalogue/menus.h"

namespace zn::editor {
namespace {

using platform::CharKey;
using platform::kKeyDel;

class HeadTypeScreenTest : public EditorTest {
 protected:
  HeadTypeScreenTest() {
    LoadCodeplug();
    rs.menu_id = shell::kServiceMenuId;  // the SERVICE menu opens the screen
  }

  shell::KeyDone Run() { return HeadTypeScreen(rs, image, program, shell::keybar::service::kMenu); }
  // Answers the box that explains the screen.
  void OpenAndAnswerBox() { PressF(2); }
  // Sixteen cells, just wide enough for "CLAMSHELL w/SCAN". Shorter names stand at the right end,
  // so "CLAMSHELL" has seven blanks before it.
  std::string HeadValue() const { return Row(11, 45, 60); }
  // Typing covers the old value from the left and Del clears what is left of it: "advanced" has 8
  // characters and is followed by 8 Dels, while a text of 16 needs none.
  void TypeOverField(std::string_view text) {
    keys.Type(text);
    for (std::size_t i = text.size(); i < 16; ++i) keys.Press(kKeyDel);
  }

  int programmed = 0;
  std::string programmed_model;
  shell::KeyBarSet programmed_set{};
  // Takes the place of programming a radio. The model number is copied at the moment of the call,
  // so a test can tell whether the head was applied before programming or later. The state is set
  // to unchanged.
  ProgramRadio program = [this](shell::RunState& state, codeplug::CodeplugImage& img,
                                shell::KeyBarSet set) {
    ++programmed;
    programmed_model = img.personality.model_number;
    programmed_set = set;
    state.codeplug_state = shell::CodeplugUnchanged;
  };
};

TEST_F(HeadTypeScreenTest, OpensWithTitleFieldKeyBarAndTheExplainingBox) {
  // Queued ahead of the F2 that answers the box, so it sees the box still open.
  keys.Then([&] {
    EXPECT_NE(Screen().find("Msg 35 line 1"), std::string::npos);
    EXPECT_EQ(TagLine().substr(TagLine().size() - 4), ":CCH");
  });
  OpenAndAnswerBox();
  keys.Then([&] {
    EXPECT_EQ(Row(8, 27, 55), "CHANGE CONTROL HEAD TYPE MENU");
    // Columns 27 to 55 are 29 cells, the same width as the title above the line.
    EXPECT_EQ(Row(9, 27, 55), std::string(29, '\xC4'));
    EXPECT_EQ(Row(11, 21, 44), "CONTROL HEAD TYPE.......");
    EXPECT_EQ(HeadValue(), "       CLAMSHELL");
    EXPECT_NE(Row(24).find("CANCEL"), std::string::npos);
    EXPECT_EQ(PromptLine(1), "Use UP/DOWN Arrows To Select.");
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.menu_id, shell::kServiceMenuId);
  EXPECT_EQ(display.beeps(), 0);
}

// The tenth character alone tells the first two rows apart: V58QRN5PB1_W has 1 there and
// V58QRN5PB4_W has 4.
TEST_F(HeadTypeScreenTest, ShowsTheHeadOfTheTenthModelCharacter) {
  const struct {
    std::string_view model;
    std::string_view shown;
  } cases[] = {
      {"V58QRN5PB1_W", "       CLAMSHELL"},
      {"V58QRN5PB4_W", "CLAMSHELL w/SCAN"},
      {"V58QRN5SC6_W", "        HANDHELD"},
      {"V58QRN5SC8_W", "        ADVANCED"},
  };
  for (const auto& c : cases) {
    LoadCodeplug(c.model);
    OpenAndAnswerBox();
    keys.Then([&] { EXPECT_EQ(HeadValue(), c.shown) << c.model; });
    PressF(10);
    Run();
  }
}

TEST_F(HeadTypeScreenTest, AnyOtherTenthCharacterIsAClamshell) {
  image.personality.model_number = "V58QRN5SC7_W";  // no such model: the snapshot cannot be made
  PressF(2);                                        // the radio error of the snapshot
  OpenAndAnswerBox();
  keys.Then([&] { EXPECT_EQ(HeadValue(), "       CLAMSHELL"); });
  PressF(10);
  Run();
}

TEST_F(HeadTypeScreenTest, ArrowsStepThroughTheFourHeadsAndWrap) {
  OpenAndAnswerBox();
  // Up goes from CLAMSHELL to CLAMSHELL w/SCAN, HANDHELD and ADVANCED, and from there back to
  // CLAMSHELL. One Down from CLAMSHELL therefore wraps to ADVANCED.
  const std::string_view expected[] = {"        ADVANCED", "       CLAMSHELL", "CLAMSHELL w/SCAN",
                                       "        HANDHELD"};
  keys.Press(kKeyDown).Then([&] { EXPECT_EQ(HeadValue(), expected[0]); });
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(HeadValue(), expected[1]); });
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(HeadValue(), expected[2]); });
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(HeadValue(), expected[3]);
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  });
  keys.Press(kKeyEsc);
  EXPECT_EQ(Run(), shell::KeyDone::kLeaveToMain);
  // HANDHELD was chosen with the arrows and never confirmed with Enter, yet Esc applied it.
  EXPECT_EQ(image.personality.model_number, "V58QRN5SC6_W");
}

TEST_F(HeadTypeScreenTest, TypedHeadIsLookedUpOnTwelveCharacters) {
  OpenAndAnswerBox();
  // Lower case on purpose: the entry is matched without regard to case and then shown in the
  // screen's own spelling.
  TypeOverField("advanced");
  keys.Press(kKeyEnter).Then([&] {
    EXPECT_EQ(HeadValue(), "        ADVANCED");
    EXPECT_EQ(rs.model_number, "V58QRN5SC8_W");  // Enter applies the model number at once
    EXPECT_NE(Row(3).find("Model: V58QRN5SC8_W"), std::string::npos);
    EXPECT_EQ(image.radio_wide.model_class, 2);
    EXPECT_EQ(image.radio_wide.mode_slots, 16);  // the rest waits for a way out
  });
  TypeOverField("CLAMSHELL W/SCAN");
  keys.Press(kKeyEnter).Then([&] { EXPECT_EQ(HeadValue(), "CLAMSHELL w/SCAN"); });
  PressF(10);
  Run();
  // The 16 mode slots seen after the first Enter have become 8, because F10 applied CLAMSHELL
  // w/SCAN in full.
  EXPECT_EQ(image.radio_wide.mode_slots, 8);
}

TEST_F(HeadTypeScreenTest, TextOfNoHeadIsRefusedAndChangesNothing) {
  OpenAndAnswerBox();
  TypeOverField("SCANNER");
  // A refused entry puts the old value back in the field, beeps once and leaves both the model
  // number and the changed state alone.
  keys.Press(kKeyEnter).Then([&] {
    EXPECT_EQ(StatusLine(1), "Not A Valid Entry.");
    EXPECT_EQ(HeadValue(), "       CLAMSHELL");
    EXPECT_EQ(display.beeps(), 1);
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
    EXPECT_EQ(rs.model_number, std::string(kUhfClamshell));
  });
  PressF(10);
  Run();
}

TEST_F(HeadTypeScreenTest, TwoPressesOfF8ProgramTheAppliedHead) {
  OpenAndAnswerBox();
  // No Enter follows, so the model number seen by the callback shows that F8 itself applies the
  // head.
  keys.Press(kKeyUp);
  PressF(8);
  keys.Then([&] {
    EXPECT_EQ(PromptLine(1), "Press F8 AGAIN To Program Radio.");
    EXPECT_EQ(programmed, 0);
  });
  PressF(8);
  keys.Then([&] {
    EXPECT_EQ(programmed, 1);
    EXPECT_EQ(programmed_model, "V58QRN5PB4_W");
    // The callback gets this screen's own key bar set, not the SERVICE menu's set that Run passed
    // in.
    EXPECT_EQ(programmed_set, shell::keybar::service::kHeadType);
    EXPECT_EQ(Row(8, 27, 55), "CHANGE CONTROL HEAD TYPE MENU");  // drawn again
    EXPECT_EQ(HeadValue(), "CLAMSHELL w/SCAN");
  });
  PressF(10);
  Run();
  EXPECT_EQ(display.beeps(), 1);  // the first press
}

// The four beeps are the first F8, the F8 after Down, the undefined F4 and the F8 after that. No
// two F8 presses are adjacent, so nothing is programmed.
TEST_F(HeadTypeScreenTest, AnyKeyBetweenTheTwoPressesMakesTheNextF8AFirstPressAgain) {
  OpenAndAnswerBox();
  PressF(8);
  keys.Press(kKeyDown);
  PressF(8);
  keys.Then([&] { EXPECT_EQ(programmed, 0); });
  PressF(4);  // not defined: status 7 and a beep
  PressF(8);
  keys.Then([&] {
    EXPECT_EQ(programmed, 0);
    EXPECT_EQ(PromptLine(1), "Press F8 AGAIN To Program Radio.");
  });
  PressF(10);
  Run();
  EXPECT_EQ(programmed, 0);
  EXPECT_EQ(display.beeps(), 4);
}

TEST_F(HeadTypeScreenTest, CancelChangesReturnsTheCodeplugAndStateOfOpening) {
  // Both states are tried, since a cancel that simply set the state to unchanged would pass with
  // the first alone.
  for (shell::CodeplugState at_open : {shell::CodeplugUnchanged, shell::CodeplugChanged}) {
    LoadCodeplug();
    image.radio_wide.scan_lists[3][2] = 4;
    image.radio_wide.time_out_timer = 45;
    // Brings the raw image in line with the two edits. It also sets the state to unchanged, so
    // at_open has to be set after it.
    Reload();
    rs.codeplug_state = at_open;
    // Copied after the reload, so that they hold the records just as the screen will find them.
    const codeplug::PersonalityRecord personality = image.personality;
    const codeplug::RadioWideRecord radio_wide = image.radio_wide;
    OpenAndAnswerBox();
    // Down and Enter apply ADVANCED; the two Ups then move the field on to CLAMSHELL w/SCAN, which
    // the first F8 leaves to be programmed by the second.
    keys.Press(kKeyDown).Press(kKeyEnter).Press(kKeyUp).Press(kKeyUp);
    PressF(8);
    PressF(8);  // programs, and so writes the codeplug's RawImage again
    // A change made after programming, which F3 has to undo as well: the timer must go from 90
    // back to 45.
    keys.Then([&] { image.radio_wide.time_out_timer = 90; });
    PressF(3);
    keys.Then([&] {
      EXPECT_EQ(image.personality, personality);
      EXPECT_EQ(image.radio_wide, radio_wide);
      EXPECT_EQ(rs.codeplug_state, at_open);
      EXPECT_EQ(HeadValue(), "       CLAMSHELL");
      EXPECT_EQ(rs.model_number, std::string(kUhfClamshell));
      EXPECT_EQ(StatusLine(1), "");
    });
    PressF(10);
    Run();
    // Shows that the two F8 presses did program, so the cancel was tested after a real call. The
    // count is set back to 0 for the second pass.
    EXPECT_EQ(programmed, 1);
    // Leaving applies the restored head type, which is the one the codeplug has.
    EXPECT_EQ(image.personality.model_number, std::string(kUhfClamshell));
    EXPECT_EQ(image.radio_wide.scan_lists[3][2], 0);  // a CLAMSHELL keeps no scan lists
    programmed = 0;
  }
}

TEST_F(HeadTypeScreenTest, CancelWithoutASnapshotOnlyBeeps) {
  // A squelch type the encoder refuses. The screen takes its snapshot by encoding the codeplug, so
  // with this value it opens without one.
  image.personality.mode(1).receive_squelch = static_cast<codeplug::SquelchType>(9);
  // The error box comes before the explaining box, which is why F2 is pressed twice in all.
  keys.Then([&] { EXPECT_NE(Screen().find("Error Number  93"), std::string::npos) << Screen(); });
  PressF(2);  // the encode of the snapshot failed
  OpenAndAnswerBox();
  keys.Press(kKeyDown).Press(kKeyEnter);
  // Filled by the script while the screen runs and compared by a later step of it. They live in
  // the test body because both steps capture them by reference.
  codeplug::PersonalityRecord personality;
  codeplug::RadioWideRecord radio_wide;
  keys.Then([&] {
    personality = image.personality;
    radio_wide = image.radio_wide;
    // Clears earlier beeps, so that the one counted below belongs to F3.
    display.ResetBeeps();
  });
  PressF(3);
  keys.Then([&] {
    EXPECT_EQ(display.beeps(), 1);
    EXPECT_EQ(image.personality, personality);
    EXPECT_EQ(image.radio_wide, radio_wide);
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
    EXPECT_EQ(HeadValue(), "        ADVANCED");
  });
  PressF(10);
  Run();
}

TEST_F(HeadTypeScreenTest, RadioInfoEditOpensTheMenuAndKeepsItsEdits) {
  OpenAndAnswerBox();
  keys.Press(kKeyUp);
  PressF(6);
  keys.Then([&] {
    EXPECT_EQ(rs.menu_id, shell::kChangeViewMenuId);
    EXPECT_EQ(Trimmed(20, 9, 79), "F10 - Return to CHANGE CONTROL HEAD TYPE Menu");
    EXPECT_EQ(image.personality.model_number, "V58QRN5PB4_W");
    // Applying CLAMSHELL w/SCAN filled the first scan list in order, so its eighth entry is 8. The
    // next step sets it to 0 to have an edit that a second filling would wipe out.
    EXPECT_EQ(image.radio_wide.scan_lists[0][7], 8);
    // What the editor screens would change.
    image.radio_wide.scan_lists[0][7] = 0;
    image.radio_wide.aux(2).scan_pointer = 3;
  });
  PressF(10);
  keys.Then([&] {
    EXPECT_EQ(rs.menu_id, shell::kServiceMenuId);
    EXPECT_EQ(HeadValue(), "CLAMSHELL w/SCAN");
  });
  PressF(10);
  Run();
  // Leaving applies the head type again, but it is the one already applied before the menu opened.
  // The lists are not filled anew, and the 0 stays instead of turning back into 8.
  EXPECT_EQ(image.radio_wide.scan_lists[0][7], 0);
  EXPECT_EQ(image.radio_wide.aux(2).scan_pointer, 3);
}

TEST_F(HeadTypeScreenTest, EveryWayOutAppliesTheHeadType) {
  // F10 and Esc return differently but must both apply the head. The codeplug is loaded again on
  // each pass, so the second starts from CLAMSHELL too.
  for (const platform::BiosKey out : {FunctionKey(10), kKeyEsc}) {
    LoadCodeplug();
    OpenAndAnswerBox();
    keys.Press(kKeyUp).Press(out);
    Run();
    EXPECT_EQ(image.personality.model_number, "V58QRN5PB4_W");
    EXPECT_EQ(image.personality.decoded_modes, 8);
    EXPECT_EQ(image.radio_wide.scan_lists[0][0], 1);
  }
}

TEST_F(HeadTypeScreenTest, UndefinedKeysShowStatus7AndBeep) {
  OpenAndAnswerBox();
  // F2 counts as undefined here because the box it would answer is already closed.
  for (int f : {2, 4, 7, 9}) {
    PressF(f);
    keys.Then([&] { EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below."); });
  }
  PressF(10);
  Run();
  EXPECT_EQ(display.beeps(), 4);
}

TEST_F(HeadTypeScreenTest, ControlHeadChangeWithoutACodeplugShowsBox8) {
  // Set after the fixture's load, which marked the codeplug as present and unchanged.
  rs.codeplug_state = shell::NoCodeplug;
  keys.Then([&] { EXPECT_NE(Screen().find("Msg 8 line 1"), std::string::npos); });
  PressF(2);
  const shell::KeyDone done = ControlHeadChange(rs, image, program, shell::keybar::service::kMenu);
  EXPECT_EQ(keys.remaining(), 0u);
  EXPECT_EQ(done, shell::KeyDone::kSpent);  // the box has had its answer; no screen to leave
}

TEST_F(HeadTypeScreenTest, ControlHeadChangeWithACodeplugOpensTheScreen) {
  OpenAndAnswerBox();
  keys.Then([&] { EXPECT_EQ(HeadValue(), "       CLAMSHELL"); });
  // Lets the screen return to ControlHeadChange, which opened it because a codeplug is loaded.
  PressF(10);
  ControlHeadChange(rs, image, program, shell::keybar::service::kMenu);
  EXPECT_EQ(keys.remaining(), 0u);
}

}  // namespace
}  // namespace zn::editor
