/*
 * Runs the colour configuration screen on a scripted keyboard and checks what it draws, what it
 * stores in rs.config and what it writes to disk. The fixture starts from the colour defaults, as
 * if the setup menu had opened the screen; a test queues its keys and then calls Run, which drives
 * the screen until a key leaves it. Up and Down change the current field by one colour and the
 * display follows at once, while the config file is written only on F8. The last test checks the
 * stepping rule without a screen.
 */
#include "shell/screen_colours.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "shell/colour_schemes.h"
#include "shell/config_file.h"
#include "support/paths.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::FunctionKey;
using platform::kKeyDown;
using platform::kKeyEnter;
using platform::kKeyHome;
using platform::kKeyShiftTab;
using platform::kKeyTab;
using platform::kKeyUp;

// Field n stands on body row 4 + n, screen row 10 + n. MONITOR TYPE: label at body column 4,
// 27 wide, so its value is at screen column 32; the others: label at body column 5, 21 wide,
// value at screen column 27.
int FieldRow(int n) {
  return 10 + n;
}
int ValueColumn(int n) {
  return n == 1 ? 32 : 27;
}

class ScreenColoursTest : public testing::ShellTest {
 protected:
  ScreenColoursTest() : saved_cwd_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
    rs.menu_id = kSetupMenuId;
    // The screen is called directly here, so the tag of its menu has to be set by hand. ":SCREEN"
    // is added to it on entry and taken off on leaving.
    rs.screen_tag = "SETUP";
    SetDefaults(rs, kDefaultsColour);
  }
  ~ScreenColoursTest() override { std::filesystem::current_path(saved_cwd_); }

  // Monitor type is 5 columns wide and the colours 10, so both end at column 36: 32 + 4 and 27 +
  // 9.
  std::string Value(int n) const {
    return Row(FieldRow(n), ValueColumn(n), ValueColumn(n) + (n == 1 ? 4 : 9));
  }
  // The field being edited is shown in reverse, black on light gray. Its first cell is enough to
  // tell.
  bool Editing(int n) const { return screen.At(ValueColumn(n), FieldRow(n)).attr == 0x70; }
  KeyDone Run() {
    const KeyDone done = ScreenColours(rs, keybar::setup::kMenu);
    // Keys left over mean that the screen ended before the script did, and that later checks never
    // ran.
    EXPECT_EQ(keys.remaining(), 0u);
    return done;
  }

  testing::TempDir dir_;
  std::filesystem::path saved_cwd_;
};

TEST_F(ScreenColoursTest, ColourDisplayShowsEveryField) {
  keys.Then([&] {
    EXPECT_EQ(TagLine(), " SETUP:SCREEN");
    EXPECT_EQ(BodyRow(2), std::string(31, ' ') + "CONFIGURE SCREEN");
    EXPECT_EQ(BodyRow(3), std::string(31, ' ') + std::string(16, '\xC4'));
    // Values are right-aligned. The field being edited is padded with blanks, the others with dots
    // that carry on from the label.
    EXPECT_EQ(Trimmed(FieldRow(1), 5, 79), "MONITOR TYPE...............Color");
    EXPECT_EQ(Trimmed(FieldRow(2), 6, 79), "Text.....................Yellow");
    EXPECT_EQ(Trimmed(FieldRow(3), 6, 79), "Status Line...............White");
    EXPECT_EQ(Trimmed(FieldRow(4), 6, 79), "Message Line..............White");
    EXPECT_EQ(Trimmed(FieldRow(5), 6, 79), "Highlight.................White");
    EXPECT_EQ(Trimmed(FieldRow(6), 6, 79), "Background.................Blue");
    EXPECT_EQ(Trimmed(FieldRow(7), 6, 79), "Screen Outline...........Lt Red");
    EXPECT_EQ(StatusLine(2), "Status Lines");
    EXPECT_EQ(PromptLine(1), "Use UP/DOWN Arrows To Enable.");
    EXPECT_EQ(Trimmed(24),
              "HELP                             PRINT                    SAVE   RESET"
              "     EXIT");
    // The border takes the number of the background colour, 1 for Blue.
    EXPECT_EQ(screen.border(), 1);
  });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(rs.screen_tag, "SETUP");
}

TEST_F(ScreenColoursTest, MonochromeDisplayShowsOnlyTheMonitorType) {
  display.SetMonochrome(true);
  SetDefaults(rs, kDefaultsMono);
  keys.Then([&] {
    EXPECT_EQ(Trimmed(FieldRow(1), 5, 79), "MONITOR TYPE............... Mono");
    // The colour fields are not drawn at all, so their rows are blank right across the body.
    for (int n = 2; n <= 7; ++n) EXPECT_EQ(Trimmed(FieldRow(n), 2, 79), "") << n;
    EXPECT_TRUE(Editing(1));
  });
  // With one field on the screen, Home and Enter have nowhere else to go.
  keys.Press(kKeyHome).Then([&] { EXPECT_TRUE(Editing(1)); });
  keys.Press(kKeyEnter).Then([&] { EXPECT_TRUE(Editing(1)); });
  keys.Press(FunctionKey(10));
  Run();
}

TEST_F(ScreenColoursTest, StepsWrapAtTheEnds) {
  struct Case {
    int field;
    int slot;
    std::uint8_t from;
    bool up;
    std::uint8_t to;
    const char* name;
  };
  // Background runs from 0 to 7 and the other colours from 0 to 15. So Background 7 steps up to 0,
  // while Text has to reach 15 before it wraps.
  const Case cases[] = {
      {6, kRoleBackground, 7, true, 0, "     Black"},   // Background up from Lt Gray
      {6, kRoleBackground, 0, false, 7, "   Lt Gray"},  // and down from Black
      {2, kRoleText, 0, false, 15, "     White"},       // Text down from Black
      {2, kRoleText, 15, true, 0, "     Black"},
      {3, kRoleStatusLine, 9, true, 10, "  Lt Green"},
      {7, kRoleScreenOutline, 12, false, 11, "   Lt Cyan"},
  };
  for (const auto& c : cases) {
    // The defaults are set again so that a colour stepped in one case does not carry into the
    // next.
    SetDefaults(rs, kDefaultsColour);
    rs.config.colours[static_cast<std::size_t>(c.slot)] = c.from;
    // The screen opens on field 1, so field n takes n - 1 Tabs: five for Background.
    for (int n = 1; n < c.field; ++n) keys.Press(kKeyTab);
    keys.Press(c.up ? kKeyUp : kKeyDown).Then([&] {
      EXPECT_EQ(Value(c.field), c.name) << c.field;
      EXPECT_TRUE(Editing(c.field));
    });
    keys.Press(FunctionKey(10));
    Run();
    EXPECT_EQ(rs.config.colours[static_cast<std::size_t>(c.slot)], c.to) << c.field;
  }
}

TEST_F(ScreenColoursTest, EveryStepDrawsTheWholeScreenInTheNewColours) {
  for (int n = 1; n < 6; ++n) keys.Press(kKeyTab);    // to Background
  // An attribute holds the background in its high four bits and the text colour in the low four.
  // Green is 2 and Lt Cyan 11, which gives 0x2B.
  keys.Press(kKeyUp).Then([&] {                       // Blue to Green
    EXPECT_EQ(screen.At(2, 2).attr, 0x2B);            // header title, Lt Cyan on green
    EXPECT_EQ(screen.At(1, 1).attr, 0x2C);            // frame, Lt Red on green
    EXPECT_EQ(screen.At(33, 8).attr, 0x2E);           // title, Yellow on green
    EXPECT_EQ(screen.At(6, FieldRow(2)).attr, 0x2E);  // a label
    EXPECT_EQ(screen.At(45, 5).attr, 0x2F);           // status area, White on green
    EXPECT_EQ(screen.At(1, 24).attr, 0x70);           // the key bar keeps its colours
    EXPECT_EQ(screen.border(), 2);
  });
  // Four steps back from field 6 land on field 2.
  keys.Press(kKeyShiftTab).Press(kKeyShiftTab).Press(kKeyShiftTab).Press(kKeyShiftTab);  // Text
  keys.Press(kKeyUp).Then([&] {  // Yellow to White
    EXPECT_EQ(screen.At(33, 8).attr, 0x2F);
    EXPECT_EQ(Value(2), "     White");
  });
  keys.Press(FunctionKey(10));
  Run();
}

TEST_F(ScreenColoursTest, MonitorTypeReplacesAllEightSlots) {
  // Header title and box frame have no field on this screen. Odd values in them show that a change
  // of monitor type replaces the whole scheme, not just the colours on view.
  rs.config.colours[kRoleHeaderTitle] = 2;
  rs.config.colours[kRoleBoxFrame] = 3;
  keys.Press(kKeyDown).Then([&] {
    EXPECT_EQ(rs.config.colours, kMonoScheme);
    EXPECT_EQ(Value(1), " Mono");
    for (int n = 2; n <= 7; ++n) EXPECT_EQ(Trimmed(FieldRow(n), 2, 79), "") << n;
  });
  // Switching back loads the standard colour scheme; the 2 and 3 set above do not return.
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(rs.config.colours, kColourScheme);
    EXPECT_EQ(Value(1), "Color");
    EXPECT_EQ(Value(6), "......Blue");  // dot-filled
  });
  keys.Press(FunctionKey(10));
  Run();
}

TEST_F(ScreenColoursTest, ResetDefaultTakesTheSchemeOfTheDisplay) {
  rs.config.colours[kRoleBackground] = 3;
  rs.config.colours[kRoleText] = 0;
  // Tab moves off field 1 first, so finding it current afterwards proves that the reset went back
  // to the top. The reset changes memory only and writes no file.
  keys.Press(kKeyTab).Press(FunctionKey(9)).Then([&] {
    EXPECT_EQ(Value(6), "......Blue");  // dot-filled
    EXPECT_EQ(Value(2), "....Yellow");
    EXPECT_TRUE(Editing(1));  // field 1 is current
    EXPECT_FALSE(std::filesystem::exists(kConfigFileName));
  });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(rs.config.colours, kColourScheme);
}

TEST_F(ScreenColoursTest, F8SavesWithoutAMessage) {
  keys.Press(kKeyTab).Press(kKeyUp).Press(FunctionKey(8)).Then([&] {
    EXPECT_EQ(StatusLine(1), "");
    EXPECT_TRUE(Editing(2));  // NextField from field 1
  });
  keys.Press(FunctionKey(10));
  Run();
  std::ifstream in(kConfigFileName, std::ios::binary);
  ConfigRecord record{};
  in.read(reinterpret_cast<char*>(record.data()), record.size());
  // The whole record is 212 bytes, and the colour slots begin at byte 2 of it.
  EXPECT_EQ(in.gcount(), 212);
  EXPECT_EQ(record[2 + kRoleText], 15);  // Yellow stepped up
}

TEST_F(ScreenColoursTest, F5PrintsTheScreen) {
  rs.print.destination = (dir_ / "LPT1.TXT").string();
  // The wait keeps Tab out of the queue while the print runs, since a waiting key could be taken
  // as an abort.
  keys.Press(FunctionKey(5)).Wait(std::chrono::seconds(30)).Press(kKeyTab).Then([&] {
    EXPECT_EQ(rs.key_bar_set, KeyBarSet{5});
  });
  keys.Press(FunctionKey(10));
  Run();
  std::ifstream in(dir_ / "LPT1.TXT");
  const std::string printed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(printed.find("SETUP:SCREEN"), std::string::npos);
  EXPECT_NE(printed.find("Background.................Blue"), std::string::npos);
  EXPECT_EQ(printed.back(), '\f');
}

TEST_F(ScreenColoursTest, OtherKeysAreNotValid) {
  keys.Press(FunctionKey(3)).Then([&] {
    EXPECT_EQ(StatusLine(1), "Not A Valid Entry.");
    EXPECT_EQ(display.beeps(), 1);
  });
  keys.Press(platform::kKeyEsc);
  EXPECT_EQ(Run(), KeyDone::kLeaveToMain);
}

// Colours 16 to 31 are the blinking forms of 0 to 15 and wrap among themselves: 31 steps up to 16,
// not to 0. The name ignores the blink, so 30 reads as 14, Yellow.
TEST(StepColourTest, ABlinkingColourKeepsBlinking) {
  EXPECT_EQ(StepColour(31, false, true), 16);
  EXPECT_EQ(StepColour(16, false, false), 31);
  EXPECT_EQ(StepColour(20, false, true), 21);
  EXPECT_EQ(ColourName(30), "    Yellow");
}

}  // namespace
}  // namespace zn::shell
