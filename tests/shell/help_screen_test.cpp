/*
 * Drives HelpScreen, and in places HelpPager directly, with scripted keys and reads the result off
 * the display. The fixture first writes a small compiled help file and draws a SETUP screen, so
 * help has something to cover and to put back. Keys and checks are queued before the call, and a
 * queued check runs when the screen next waits for a key. Some tests then swap the help file for a
 * missing, damaged, special or hand-made one.
 */
#include "shell/help_screen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>

#include "help_fixture.h"
#include "shell/header.h"
#include "shell/help_pager.h"
#include "shell/key_bar_tables.h"
#include "shell/menu.h"
#include "shell/messages.h"

namespace zn::shell {
namespace {

using platform::FunctionKey;
using platform::kKeyEsc;
using platform::kKeyHome;
using platform::kKeyPgDn;
using platform::kKeyPgUp;
using platform::ShiftFunctionKey;

// The page counts matter: 1000 has a middle page, 9300 has two pages and 9000 just one. Topic 9301
// is left out on purpose, for the tests of a missing topic.
constexpr std::string_view kSource = R"(@topic 1000 MAIN MENU
MAIN PAGE 1
@page
MAIN PAGE 2
@page
MAIN PAGE 3
@topic 1300
KEYBOARD HELP TEXT
@topic 1901
PROGRAM INFORMATION
@topic 9000
SETUP MENU HELP
@topic 9300
PC CONFIG PAGE 1
@page
PC CONFIG PAGE 2
@topic 2660
SQUELCH PAGE 1
@page
SQUELCH PAGE 2
@topic 2000
SERVICE MENU HELP
)";

// For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the result is
// empty.
std::string Stripped(std::string_view s) {
  return std::string(s.substr(0, s.find_last_not_of(' ') + 1));
}

class HelpScreenTest : public testing::HelpTest {
 protected:
  HelpScreenTest() {
    UseHelpSource(kSource);
    DrawCaller();
  }

  // The SETUP menu's screen as a caller leaves it when F1 is pressed.
  void DrawCaller() {
    DrawFrame(rs);
    DrawModelLine(rs);
    rs.menu_id = kSetupMenuId;
    std::string unused;
    EnterScreen(rs, keybar::setup::kMenu, "SETUP", unused);
    // Column 5 of body row 3, which is why later checks expect four blanks before CALLER BODY.
    rs.tty.GotoXY(5, 3);
    rs.tty.WriteText("CALLER BODY");
    ShowPrompt(rs, prompt::kSelectFunctionKey);
  }

  // Returns once the script has left help, so keys and checks must be queued first.
  KeyDone Open(int topic, KeyCode opened_by = KeyF1) {
    return HelpScreen(rs, Topic{topic}, keybar::setup::kMenu, opened_by);
  }

  // Sixteen columns, the exact length of "Page = 01 of 03 "; a topic of one page leaves them
  // blank.
  std::string Indicator() const { return Row(4, 2, 17); }

  // Checks, while a key is awaited, that body row 1 shows `text` after its leading blank.
  void ExpectShown(std::string_view text) {
    // The text is copied into the callback, which runs later, when the caller's view may no longer
    // be valid.
    keys.Then([this, text = std::string(text)] { EXPECT_EQ(BodyRow(1), " " + text) << Screen(); });
  }
};

TEST_F(HelpScreenTest, PgDnAndPgUpPageWithBeepsAtBothEnds) {
  ExpectShown("MAIN PAGE 1");
  keys.Then([&] {
    EXPECT_EQ(Indicator(), "Page = 01 of 03 ");
    EXPECT_EQ(TagLine(), " SETUP:HELP");
    EXPECT_EQ(PromptLine(1), "Use PgUp / PgDn To View Help.");
    EXPECT_EQ(Trimmed(24), Stripped(KeyBarLabelsFor(MenuId{9}, KeyBarSet{1}).upper));
  });
  keys.Press(kKeyPgUp).Press(kKeyPgDn);
  ExpectShown("MAIN PAGE 2");
  keys.Then([&] { EXPECT_EQ(Indicator(), "Page = 02 of 03 "); });
  keys.Press(kKeyPgDn).Press(kKeyPgDn);
  ExpectShown("MAIN PAGE 3");
  keys.Press(kKeyPgUp);
  ExpectShown("MAIN PAGE 2");
  keys.Press(FunctionKey(10));
  Open(1000);
  EXPECT_EQ(display.beeps(), 2);  // PgUp on page 1, PgDn on page 3
  // Nothing left over shows that help did not close before the end of the script.
  EXPECT_EQ(keys.remaining(), 0u);
}

// F1 goes from page 1 of topic 9300 to page 2, from the last page to menu topic 9000, and from
// there back to page 1 of 9300. It never meets an end, so no beep is expected.
TEST_F(HelpScreenTest, F1PagesOnThenShowsTheMenuTopicAndComesBack) {
  keys.Press(FunctionKey(1));
  ExpectShown("PC CONFIG PAGE 2");
  keys.Press(FunctionKey(1));
  ExpectShown("SETUP MENU HELP");
  keys.Then([&] {
    EXPECT_EQ(Indicator(), std::string(16, ' '));
    EXPECT_EQ(PromptLine(1), "Press F10 To Return To Menu");
    EXPECT_EQ(PromptLine(2), "");
    EXPECT_EQ(rs.help_home_topic, Topic{9000});
  });
  keys.Press(FunctionKey(1));
  ExpectShown("PC CONFIG PAGE 1");
  keys.Then([&] {
    EXPECT_EQ(Indicator(), "Page = 01 of 02 ");
    EXPECT_EQ(PromptLine(1), "Use PgUp / PgDn To View Help.");
  });
  keys.Press(FunctionKey(10));
  Open(9300);
  EXPECT_EQ(display.beeps(), 0);
  EXPECT_EQ(rs.help_home_topic, Topic{0});
}

TEST_F(HelpScreenTest, ShiftF1OpensTheEnclosingMenusTopic) {
  ExpectShown("SETUP MENU HELP");
  keys.Press(FunctionKey(10));
  Open(9304, KeyShiftF1);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(HelpScreenTest, KeyboardOtherHelpAndHomeLookUpTheirTopics) {
  keys.Press(FunctionKey(2));
  ExpectShown("KEYBOARD HELP TEXT");
  keys.Press(FunctionKey(9));
  ExpectShown("PROGRAM INFORMATION");
  // Home returns to the topic help was opened with, even after two other topics.
  keys.Press(kKeyHome);
  ExpectShown("PC CONFIG PAGE 1");
  keys.Press(kKeyPgDn).Press(ShiftFunctionKey(1)).Press(FunctionKey(10));
  Open(9300);
  EXPECT_EQ(display.beeps(), 1);  // Shift-F1 is no key of the pager
}

TEST_F(HelpScreenTest, MissingTopicShowsNoHelpForASecondAndWaitsForAHelpKey) {
  const auto start = clock.Now();
  keys.Then([&] {
    EXPECT_EQ(StatusLine(1), "No HELP Available.");
    EXPECT_TRUE(platform::AttrBlinks(screen.At(42, 4).attr));
    // The clock is read before help opens, so the message has stood for its full second by the
    // time a key is awaited.
    EXPECT_GE(clock.Now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(TagLine(), " SETUP:HELP");
    EXPECT_EQ(display.beeps(), 1);
  });
  keys.Press(kKeyPgDn);  // no pager is running: a beep
  keys.Press(FunctionKey(2));
  ExpectShown("KEYBOARD HELP TEXT");
  keys.Press(FunctionKey(10));
  Open(9301);
  EXPECT_EQ(display.beeps(), 2);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(HelpScreenTest, EscLeavesHelpOnlyAndPutsTheScreenBackExactly) {
  // A full copy of the display, taken before help opens. PgDn then changes the page, so the
  // restore is tested after more than one draw.
  const platform::Screen before = screen;
  const auto prompt = rs.prompt_lines;
  keys.Press(kKeyPgDn).Press(kKeyEsc);
  EXPECT_EQ(Open(1000), KeyDone::kStay);  // the caller stands as it was: Esc unwinds nothing
  EXPECT_EQ(rs.screen_tag, "SETUP");
  EXPECT_EQ(rs.key_bar_set, KeyBarSet{2});
  EXPECT_EQ(rs.prompt_lines, prompt);
  EXPECT_EQ(rs.tty.open_popups(), 0u);
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= platform::kColumns; ++column) {
      // Stops at the first cell that differs; otherwise one shifted line would report dozens of
      // failures.
      ASSERT_EQ(screen.At(column, row), before.At(column, row))
          << "column " << column << " row " << row << "\n"
          << Screen();
    }
  }
}

TEST_F(HelpScreenTest, EscAfterAMissingTopicLeavesHelpOnly) {
  keys.Press(kKeyEsc);
  EXPECT_EQ(Open(9301), KeyDone::kStay);
  EXPECT_EQ(BodyRow(3), "    CALLER BODY");
}

TEST_F(HelpScreenTest, MissingFileClosesHelpThenShowsMessage36) {
  rs.help_file = dir / "NO-SUCH.HLP";
  keys.Then([&] {
    EXPECT_NE(Screen().find("Msg 36 line 1"), std::string::npos) << Screen();
    // Checked while the message box is open, which proves the order: help puts the caller back and
    // then the message appears.
    EXPECT_EQ(rs.screen_tag, "SETUP");  // help has closed first
  });
  keys.Press(FunctionKey(2));
  Open(1000);
  EXPECT_EQ(BodyRow(3), "    CALLER BODY");
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(HelpScreenTest, PagerReportsAMissingFileWithStatus9) {
  rs.help_file = dir / "NO-SUCH.HLP";
  EXPECT_EQ(HelpPager(rs, Topic{1000}, KeyBarSet{1}), kHelpFileMissing);
  EXPECT_EQ(StatusLine(1), "Help File Not Found.");
}

// A help file that is there but cannot be trusted is told as damaged, not as missing.
TEST_F(HelpScreenTest, ADamagedFileIsToldAsDamaged) {
  rs.help_file = dir / "DAMAGED.HLP";
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the pager opens it. The first two bytes hold the index length, low byte first: 0x7FFF is
  // 32767, far more than this file of 18 bytes.
  std::ofstream(rs.help_file, std::ios::binary) << "\xFF\x7F not a help file";
  EXPECT_EQ(HelpPager(rs, Topic{1000}, KeyBarSet{1}), kHelpFileDamaged);
  EXPECT_EQ(StatusLine(1), "Help File ZN410.HLP Is Damaged.");
  keys.Then([&] {
    EXPECT_NE(Screen().find("Help File ZN410.HLP Is Damaged."), std::string::npos) << Screen();
    EXPECT_EQ(Screen().find("Msg 36 line 1"), std::string::npos);
  });
  keys.Press(FunctionKey(2));
  Open(1000);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(HelpScreenTest, APipeAsTheHelpFileIsRefusedAtOnce) {
  rs.help_file = dir / "PIPE.HLP";
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a pager
  // that simply opened the file would hang.
  ASSERT_EQ(::mkfifo(rs.help_file.c_str(), 0600), 0);
  EXPECT_EQ(HelpPager(rs, Topic{1000}, KeyBarSet{1}), kHelpFileDamaged);
  EXPECT_EQ(StatusLine(2), "Not a regular file");
}

TEST_F(HelpScreenTest, ProgramInformationShowsTheLiveValues) {
  rs.model_number = "D48KXA7JA5BK";
  rs.radio_serial = "123ABC4567";
  rs.radio_software_version = "R3.1";
  keys.Then([&] {
    EXPECT_EQ(Row(12, 23, 32), "R01.00.00A");  // body row 6, column 22
    EXPECT_EQ(Row(13, 23, 31), "22-DEC-26");
    EXPECT_EQ(Trimmed(9, 61, 79), "D48KXA7JA5BK");  // body row 3, column 60
    EXPECT_EQ(Trimmed(10, 61, 79), "123ABC4567");
    EXPECT_EQ(Trimmed(11, 61, 79), "R3.1");
    // No band is set above: it follows from the model number, and the next test finds the place
    // empty without one.
    EXPECT_EQ(Trimmed(13, 61, 79), "UHF");
  });
  keys.Press(FunctionKey(10));
  Open(1901);
}

TEST_F(HelpScreenTest, ProgramInformationShowsNoBandWithoutAModel) {
  keys.Then([&] { EXPECT_EQ(Trimmed(13, 61, 79), ""); });
  keys.Press(FunctionKey(10));
  Open(1901);
}

TEST_F(HelpScreenTest, SquelchTopicHasItsOwnTagAndKeyBarAndPagesWithF1Only) {
  rs.menu_id = kServiceMenuId;
  keys.Then([&] {
    EXPECT_EQ(TagLine(), " SETUP:SQUELCH");
    EXPECT_EQ(Trimmed(24), Stripped(KeyBarLabelsFor(MenuId{2}, KeyBarSet{15}).upper));
  });
  ExpectShown("SQUELCH PAGE 1");
  // PgDn, F2 and F9 are no keys of this topic and make the three beeps; F1 turns the page.
  keys.Press(kKeyPgDn).Press(FunctionKey(2)).Press(FunctionKey(9)).Press(FunctionKey(1));
  ExpectShown("SQUELCH PAGE 2");
  keys.Press(FunctionKey(10));
  Open(2660);
  EXPECT_EQ(display.beeps(), 3);
  EXPECT_EQ(rs.screen_tag, "SETUP");
}

// A page of 17 lines, one of them longer than the body, as only a hand-made file can hold.
std::vector<std::uint8_t> LongPageFile() {
  std::string page;
  for (int n = 1; n <= 17; ++n) {
    page += "LINE " + std::to_string(n);
    if (n == 2) page += std::string(110, 'W');
    page += '\n';
  }
  return testing::RawHelpFile({{1000, 1, 0}}, page + '\x04');
}

TEST_F(HelpScreenTest, APageOfMoreThan15LinesOverwritesTheLastRowAndNeverScrolls) {
  UseHelpFile(LongPageFile());
  keys.Then([&] {
    EXPECT_EQ(BodyRow(1), " LINE 1");
    EXPECT_EQ(BodyRow(2), " LINE 2" + std::string(71, 'W'));  // cut to the 78 columns
    EXPECT_EQ(Row(8, 80, 80), "\xBA");                        // the frame is untouched
    EXPECT_EQ(BodyRow(14), " LINE 14");
    EXPECT_EQ(BodyRow(15), " LINE 17");
    EXPECT_EQ(Row(22, 1, 2), "\xD3\xC4");
    EXPECT_EQ(Indicator(), std::string(16, ' '));
  });
  keys.Press(FunctionKey(10));
  Open(1000);
}

}  // namespace
}  // namespace zn::shell
