/*
 * Checks the printouts byte for byte, for the screen print and for the help print, by sending them
 * to a file in place of the printer. The clock is fixed in both fixtures because date and time
 * stand in the page header. Screen prints are made by calling ScreenPrint on a screen the test has
 * drawn; help prints are made by pressing F5 inside HelpScreen.
 */
#include "shell/screen_print.h"

#include <gtest/gtest.h>

#include "help_fixture.h"
#include "shell/header.h"
#include "shell/help_screen.h"
#include "shell/menu.h"

namespace zn::shell {
namespace {

using platform::FunctionKey;

TEST(ScreenPrintCharacter, TurnsLineCharactersIntoAscii) {
  // Single-line box characters get the nearest ASCII shape, while double-line ones and other high
  // codes become a dot. A zero cell prints as a blank, but form feed and escape become dots, so
  // that screen contents cannot steer the printer.
  const struct {
    std::uint8_t cell;
    char printed;
  } cases[] = {
      {0xB1, 'X'}, {0xB3, '|'}, {0xBF, '|'}, {0xC0, '|'}, {0xB4, 'I'}, {0xC3, 'I'}, {0xC4, '-'},
      {0xC5, '+'}, {0xD9, '+'}, {0xDA, '+'}, {0xCD, '.'}, {0xBA, '.'}, {0x80, '.'}, {0xFF, '.'},
      {'A', 'A'},  {' ', ' '},  {'~', '~'},  {0x00, ' '}, {0x0C, '.'}, {0x1B, '.'}, {0x7F, '.'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenPrintCharacter(c.cell), c.printed) << "cell " << int{c.cell};
  }
}

class ScreenPrintTest : public testing::HelpTest {
 protected:
  ScreenPrintTest() {
    clock.SetLocalTime({1995, 3, 5, 8, 7, 0});
    DrawFrame(rs);
    rs.menu_id = kSetupMenuId;
    std::string unused;
    // Two entries build the tag SETUP:COMPUTER, which the header prints as its title.
    EnterScreen(rs, KeyBarSet{4}, "SETUP", unused);
    EnterScreen(rs, KeyBarSet{4}, ":COMPUTER", unused);
  }

  // The lines with text on the right end at column 78: a margin of 1, the title padded to 57, then
  // 20 characters. A title may not be longer than 57, as the padding is an unsigned subtraction.
  static std::string Header(std::string_view title) {
    const std::string rule = " " + std::string(77, '-') + "\r\n";
    std::string h = "\r HALVERON Radio Service Software" + std::string(37, ' ') +
                    "05 Mar 95\r\n Corvanta" + std::string(64, ' ') +
                    "08:07\r\n Version  R01.00.00A\r\n" + rule;
    h += " " + std::string(title) + std::string(57 - title.size(), ' ') +
         "SCREEN PRINT UTILITY\r\n" + rule;
    return h;
  }
};

TEST_F(ScreenPrintTest, PrintsTheBodyWithItsFrameCharactersAsAscii) {
  DrawBox(rs, 3, 7, 13, 10);  // screen columns 4 to 13, rows 8 to 10: body columns 3 to 12
  rs.tty.GotoXY(1, 1);
  rs.tty.WriteText("INSIDE");
  // Drawing the box left its inside as the current window. Without this call, column 20 and row 15
  // would be counted from the box.
  rs.tty.SelectWindow(BodyWindow);
  rs.tty.GotoXY(20, 15);
  rs.tty.WriteText("LAST ROW \xB1\xC3\xCD");
  ScreenPrint(rs, false, true, true, KeyBarSet{4});

  std::string expected = Header("SETUP:COMPUTER");
  const std::string blank(78, ' ');
  auto row = [&](std::string text) {
    text.resize(78, ' ');
    expected += " " + text + "\r\n";
  };
  // Body row 1 is empty and the box takes rows 2 to 4. With ten blank rows and the last one, that
  // makes 15.
  row("");
  row("  +--------|");
  row("  |INSIDE  |");
  row("  |--------+");
  for (int r = 5; r <= 14; ++r) row("");
  row(std::string(19, ' ') + "LAST ROW XI.");
  expected += "\r\f";
  EXPECT_EQ(PrinterOutput(), expected);
  EXPECT_EQ(StatusLine(1), "Print Complete.");
  EXPECT_EQ(rs.key_bar_set, KeyBarSet{4});
}

TEST_F(ScreenPrintTest, WithoutHeaderOrFormFeedOnlyTheRowsArePrinted) {
  rs.tty.GotoXY(1, 1);
  rs.tty.WriteText("TOP");
  ScreenPrint(rs, false, false, false, KeyBarSet{4});
  const std::string out = PrinterOutput();
  EXPECT_EQ(out.substr(0, 6), " TOP  ");
  // Blank rows are printed at full width too: a margin, 78 columns and CR LF make 81 bytes for
  // each of the 15 rows.
  EXPECT_EQ(out.size(), 15u * 81u);
  EXPECT_EQ(out.find('\f'), std::string::npos);
}

TEST_F(ScreenPrintTest, APrinterThatIsNotReadyPrintsNothing) {
  // The folder does not exist, so the destination cannot be opened, and printing must not create
  // it.
  rs.print.destination = (dir / "missing" / "LPT1.TXT").string();
  ScreenPrint(rs, false, true, true, KeyBarSet{4});
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_EQ(StatusLine(1), "Printer ERROR or PAPER OUT. ABORTED.");
  EXPECT_EQ(rs.key_bar_set, KeyBarSet{4});
}

// A key pressed once the print has ended; one waiting while it runs would be taken as F10 abort.
constexpr auto kAfterPrinting = std::chrono::milliseconds(100);

class HelpPrintTest : public testing::HelpTest {
 protected:
  HelpPrintTest() {
    clock.SetLocalTime({1995, 3, 5, 8, 7, 0});
    rs.menu_id = kSetupMenuId;
  }
};

TEST_F(HelpPrintTest, F5PrintsTwoHelpPagesToASheetWithWholeLines) {
  const std::string wide(90, 'W');  // wider than the screen: the printout keeps it whole
  // Two pages go on a sheet, so the third starts a new sheet with its own header. Topic 9000
  // follows in the source and must not be printed.
  UseHelpSource("@topic 9300\nPAGE 1\n    INDENTED\n@page\n" + wide +
                "\n@page\nPAGE 3\n@topic 9000\nMENU\n");
  keys.Press(FunctionKey(5)).Wait(kAfterPrinting).Press(FunctionKey(10));
  HelpScreen(rs, Topic{9300}, KeyBarSet{2}, KeyF1);
  const std::string rule = " " + std::string(77, '-') + "\r\n";
  const std::string header = "\r HALVERON Radio Service Software" + std::string(37, ' ') +
                             "05 Mar 95\r\n Corvanta" + std::string(64, ' ') +
                             "08:07\r\n Version  R01.00.00A\r\n" + rule + " HELP PRINT\r\n" + rule;
  EXPECT_EQ(PrinterOutput(), header + " PAGE 1\r\n     INDENTED\r\n \r\n\r\n\r\n" + " " + wide +
                                 "\r\n \r\n\r\n\r\n\r\f" + header + " PAGE 3\r\n \r\n\r\n\r\n\r\f");
}

TEST_F(HelpPrintTest, F5OnProgramInformationPrintsTheScreenWithTheRadioLines) {
  UseHelpSource("@topic 1901\nPROGRAM INFORMATION\n");
  rs.model_number = "D48KXA7JA5BK";
  // On this topic F5 makes a screen print instead of a help print, so the header is the one with
  // SCREEN PRINT UTILITY.
  keys.Press(FunctionKey(5)).Wait(kAfterPrinting).Press(FunctionKey(10));
  HelpScreen(rs, Topic{1901}, KeyBarSet{2}, KeyF1);
  const std::string out = PrinterOutput();
  EXPECT_NE(out.find(" Model:    D48KXA7JA5BK\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find(":HELP"), std::string::npos) << out;
  EXPECT_NE(out.find("SCREEN PRINT UTILITY"), std::string::npos) << out;
  EXPECT_NE(out.find("  PROGRAM INFORMATION"), std::string::npos) << out;
  // The model number also stands at the right of the screen itself, apart from the header line
  // checked above.
  EXPECT_NE(out.find(std::string(58, ' ') + " D48KXA7JA5BK"), std::string::npos) << out;
}

}  // namespace
}  // namespace zn::shell
