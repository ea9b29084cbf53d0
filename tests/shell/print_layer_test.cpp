/*
 * Checks print jobs from start to end. PrintStart opens the job, blanks the key bar and shows the
 * abort prompt; the print calls then add text while rs.print tracks column, line count and status;
 * PrintEnd finishes the job, shows the outcome and draws the key bar set it is given. The
 * destination is a file or device path, or a shell command after a leading "|". An error or F10
 * stays in rs.print.status. Output is read only after PrintEnd, when the job has been sent.
 */
#include "shell/print_layer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "help_fixture.h"
#include "platform/printer.h"
#include "shell/key_bar_tables.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "support/eventually.h"
#include "support/processes.h"

namespace zn::shell {
namespace {

using platform::FunctionKey;

constexpr std::string_view kPrinterError = "Printer ERROR or PAPER OUT. ABORTED.";

// The blank and 77 dashes fill columns 1 to 78, the same right edge that the header's date, time
// and screen name end on.
std::string Rule() {
  return " " + std::string(77, '-') + "\r\n";
}

class PrintLayerTest : public testing::HelpTest {
 protected:
  // The page header prints the time, so the clock is fixed. The Setup menu is number 9, the one
  // whose labels the key bar checks look up.
  PrintLayerTest() {
    rs.menu_id = kSetupMenuId;
    clock.SetLocalTime({1995, 3, 5, 8, 7, 0});
  }
};

TEST_F(PrintLayerTest, ALineStartsWithOneBlankAndPadsToItsColumn) {
  ASSERT_TRUE(PrintStart(rs));
  const std::string text(31, 'T');
  PrintText(rs, text);
  // The leading blank and 31 letters fill columns 1 to 32, so 70 - 33 = 37 blanks put the X in
  // column 70.
  PadToColumn(rs, 70);
  PrintText(rs, "X");
  PadToColumn(rs, 60);  // already past it: nothing
  PrintLineEnd(rs);
  PrintRepeat(rs, '=', 3);
  PrintLineEnd(rs, 2);
  // One line end and then two more make 3; the count follows line feeds, not calls.
  EXPECT_EQ(rs.print.line_count, 3);
  PrintCR(rs);
  PrintFormFeed(rs);
  // A form feed begins a new page, so the line count and the column both start over.
  EXPECT_EQ(rs.print.line_count, 0);
  EXPECT_EQ(rs.print.column, 1);
  PrintEnd(rs, KeyBarSet{4});
  EXPECT_EQ(PrinterOutput(), " " + text + std::string(37, ' ') + "X\r\n ===\r\n\r\n\r\f");
  EXPECT_EQ(StatusLine(1), "Print Complete.");
}

TEST_F(PrintLayerTest, WhilePrintingTheBarIsBlankAndAfterwardsTheCallersSetIsBack) {
  ShowPrompt(rs, prompt::kSelectFunctionKey);
  ASSERT_TRUE(PrintStart(rs));
  EXPECT_EQ(StatusLine(1), "Printing. Please Wait.");
  EXPECT_TRUE(platform::AttrBlinks(screen.At(42, 4).attr));
  EXPECT_EQ(PromptLine(1), "Press F10 To Abort.");
  EXPECT_EQ(Trimmed(24), "");
  EXPECT_EQ(rs.key_bar_set, KeyBarSet{10});
  PrintText(rs, "A");
  PrintEnd(rs, KeyBarSet{4});
  EXPECT_EQ(rs.key_bar_set, KeyBarSet{4});
  // The table holds the label row without its trailing blanks, so the rest of the 80 columns is
  // added for the comparison.
  EXPECT_EQ(Row(24),
            std::string(KeyBarLabelsFor(MenuId{9}, KeyBarSet{4}).upper) +
                std::string(80 - KeyBarLabelsFor(MenuId{9}, KeyBarSet{4}).upper.size(), ' '));
  // PrintStart replaced this prompt with the abort hint, and PrintEnd has to bring it back.
  EXPECT_EQ(PromptLine(1), "Select Function Key F1 - F10.");
}

TEST_F(PrintLayerTest, PageHeaderCarriesTheDateTimeAndVersion) {
  ASSERT_TRUE(PrintStart(rs));
  PrintPageHeader(rs, "SETUP:COMPUTER", "SCREEN PRINT UTILITY", false);
  // Three title lines, a rule, the screen name line and the closing rule.
  EXPECT_EQ(rs.print.line_count, 6);
  PrintEnd(rs, KeyBarSet{4});
  // Right-hand texts are padded to end in column 78: the 9-character date starts in column 70, the
  // 5-character time in column 74.
  EXPECT_EQ(PrinterOutput(), "\r HALVERON Radio Service Software" + std::string(37, ' ') +
                                 "05 Mar 95\r\n Corvanta" + std::string(64, ' ') +
                                 "08:07\r\n Version  R01.00.00A\r\n" + Rule() + " SETUP:COMPUTER" +
                                 std::string(43, ' ') + "SCREEN PRINT UTILITY\r\n" + Rule());
}

TEST_F(PrintLayerTest, PageHeaderRadioLinesCarryTheBandAndPowerOfTheModel) {
  rs.model_number = "D28KXA7JA5BK";
  rs.radio_serial = "123ABC4567";
  rs.radio_software_version = "R3.1";
  clock.SetLocalTime({2009, 12, 31, 23, 59, 0});
  ASSERT_TRUE(PrintStart(rs));
  PrintPageHeader(rs, "HELP", "", true);
  PrintEnd(rs, KeyBarSet{4});
  const std::string out = PrinterOutput();
  EXPECT_NE(out.find("31 Dec 09\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("23:59\r\n"), std::string::npos) << out;
  // Band and power start in the same column, 55: 21 + 33 and 15 + 39 characters come before them.
  // An empty right-hand text adds no padding after HELP.
  EXPECT_NE(out.find(Rule() + " Model:    D28KXA7JA5BK\r\n Serial:   123ABC4567" +
                     std::string(33, ' ') + "UHF\r\n Software: R3.1" + std::string(39, ' ') +
                     "100 Watts\r\n" + Rule() + " HELP\r\n" + Rule()),
            std::string::npos)
      << out;
}

TEST_F(PrintLayerTest, F10StopsTheOutputAndSendsAFormFeed) {
  ASSERT_TRUE(PrintStart(rs));
  PrintText(rs, "ABC");
  // The keyboard is looked at during output, so a key queued before a PrintText acts on that call:
  // x leaves DE untouched, while F10 stops FGH before its first letter.
  keys.Press(platform::CharKey('x'));  // read and dropped
  PrintText(rs, "DE");
  keys.Press(FunctionKey(10));
  PrintText(rs, "FGH");
  PrintLineEnd(rs);
  // After the abort this adds nothing; the single form feed in the output is the one the abort
  // sent, which ejects the half-printed page.
  EndPrintedPage(rs);
  EXPECT_EQ(rs.print.status, kPrintAborted);
  PrintEnd(rs, KeyBarSet{4});
  EXPECT_EQ(PrinterOutput(), " ABCDE\f");
  EXPECT_EQ(StatusLine(1), kPrinterError);
  EXPECT_EQ(keys.remaining(), 0u);
}

// F10 while the job is being sent ends the send: the command and what it started are stopped,
// and the aborted status shows, not the time-out of the printer's limit.
TEST_F(PrintLayerTest, F10WhileTheJobIsSentStopsTheCommandAndWhatItStarted) {
  const auto pid_file = dir / "child.pid";
  // The shell starts a sleep in the background, writes its process id to the file and waits.
  // Stopping only the shell would leave the sleep running, which is what this test detects.
  rs.print.destination = "|sleep 3600 & echo $! > '" + pid_file.string() + "'; wait";
  ASSERT_TRUE(PrintStart(rs));
  PrintText(rs, "REPORT");
  EndPrintedPage(rs);
  std::string child;
  // Holds F10 back until the process id is in the file; pressed earlier, it could end the command
  // before the child exists. The check also stores the id in child for use below.
  keys.Then(
          [&] { testing::Eventually([&] { return !(child = testing::PidIn(pid_file)).empty(); }); })
      .Press(FunctionKey(10));
  PrintEnd(rs, KeyBarSet{4});
  EXPECT_EQ(rs.print.status, kPrintAborted);
  EXPECT_EQ(StatusLine(1), kPrinterError);
  EXPECT_EQ(keys.remaining(), 0u);
  ASSERT_FALSE(child.empty()) << "the command did not start its child";
  // A stopped process may take a moment to disappear, so its end is polled for.
  EXPECT_TRUE(testing::Eventually([&] { return testing::ProcessEnded(child); }))
      << "the command's child " << child << " was not stopped";
}

struct FailingCase {
  const char* name;
  std::string destination;  // "%" is the test's folder
  // What PrintStart returns. A command is started without trouble and fails only when the job is
  // sent, while a path that cannot be opened fails at once.
  bool ready_at_start;
  int status;
};

TEST_F(PrintLayerTest, AFailingPrinterIsTriedOnceMoreAfterFiveSecondsThenAborted) {
  // On Linux, /dev/full can be opened but each write fails for lack of space, which is reported as
  // out of paper; the other cases are plain I/O errors.
  const FailingCase cases[] = {
      {"command that fails", "|false", true, platform::kPrinterIoError},
      {"command that exits 3", "|exit 3", true, platform::kPrinterIoError},
      {"command that is not there", "|no-such-printer-command-zn410", true,
       platform::kPrinterIoError},
      {"file in a missing folder", "%/missing/LPT1.TXT", false, platform::kPrinterIoError},
      {"folder as the file", "%", false, platform::kPrinterIoError},
      {"full device", "/dev/full", true, platform::kPrinterOutOfPaper},
  };
  for (const auto& c : cases) {
    std::string destination = c.destination;
    if (const auto at = destination.find('%'); at != std::string::npos) {
      destination.replace(at, 1, dir.path().string());
    }
    rs.print.destination = destination;
    display.ResetBeeps();
    const auto start = clock.Now();
    EXPECT_EQ(PrintStart(rs), c.ready_at_start) << c.name;
    // Printing goes on even when PrintStart returned false: the calls must cope with a failed job,
    // and PrintEnd must still put the key bar back.
    PrintText(rs, "REPORT");
    PrintLineEnd(rs);
    PrintEnd(rs, KeyBarSet{4});
    // Exactly one wait of five seconds on the test clock; a second retry would make it 10000 ms.
    EXPECT_EQ(clock.Now() - start, std::chrono::milliseconds(5000)) << c.name;
    EXPECT_EQ(display.beeps(), 1) << c.name;
    EXPECT_EQ(rs.print.status, c.status) << c.name;
    EXPECT_EQ(StatusLine(1), kPrinterError) << c.name;
    EXPECT_EQ(rs.key_bar_set, KeyBarSet{4}) << c.name;
  }
}

// A print command's own reason for failing (lp without a default queue) shows under the printer
// error, without the program's name, and each failed send reaches the report (the trace) whole.
TEST_F(PrintLayerTest, APrintCommandsReasonIsShownAndReported) {
  std::vector<std::string> reported;
  rs.print.report = [&](std::string_view line) { reported.emplace_back(line); };
  // The second status line loses the program name and the word "error" in either spelling, and
  // gets a leading blank. A message without such a prefix is shown as it is.
  const struct {
    const char* says;
    const char* line2;
  } cases[] = {
      {"lp: Error - No default destination.", " No default destination."},
      {"lp: error: The printer or class does not exist.", " The printer or class does not exist."},
      {"paper jam in tray 2", " paper jam in tray 2"},
  };
  for (const auto& c : cases) {
    reported.clear();
    // cat reads the whole job first, so the failure comes from the exit code and not from a pipe
    // closed too early. The message goes to standard error, where the reason is picked up.
    rs.print.destination = "|cat > /dev/null; echo '" + std::string(c.says) + "' >&2; exit 1";
    ASSERT_TRUE(PrintStart(rs));
    PrintText(rs, "REPORT");
    EndPrintedPage(rs);
    PrintEnd(rs, KeyBarSet{4});
    EXPECT_EQ(StatusLine(1), kPrinterError) << c.says;
    EXPECT_EQ(StatusLine(2), c.line2) << c.says;
    ASSERT_EQ(reported.size(), 2u) << c.says;  // the send and its one more try
    EXPECT_NE(reported[0].find(std::string(": ") + c.says), std::string::npos) << reported[0];
    // A result of 0 from rfind with start position 0 means that the line begins with this text.
    EXPECT_EQ(reported[0].rfind("printer |cat", 0), 0u) << reported[0];
  }
  // A job that prints says nothing of the last failure.
  rs.print.destination = "|cat > /dev/null";
  ASSERT_TRUE(PrintStart(rs));
  PrintText(rs, "REPORT");
  PrintEnd(rs, KeyBarSet{4});
  EXPECT_EQ(StatusLine(1), "Print Complete.");
  EXPECT_EQ(StatusLine(2), "");
}

TEST_F(PrintLayerTest, ACommandGetsTheWholeJob) {
  const auto out = dir / "piped.txt";
  rs.print.destination = "|cat > '" + out.string() + "'";
  ASSERT_TRUE(PrintStart(rs));
  PrintText(rs, "THROUGH A PIPE");
  EndPrintedPage(rs);
  PrintEnd(rs, KeyBarSet{4});
  EXPECT_EQ(StatusLine(1), "Print Complete.");
  std::ifstream in(out, std::ios::binary);
  // EndPrintedPage closes an unfinished line with a carriage return and a form feed, without a
  // line feed.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), " THROUGH A PIPE\r\f");
}

TEST_F(PrintLayerTest, JobsAreAppendedToThePrinterFile) {
  for (const char* text : {"FIRST", "SECOND"}) {
    ASSERT_TRUE(PrintStart(rs));
    PrintText(rs, text);
    PrintLineEnd(rs);
    PrintEnd(rs, KeyBarSet{4});
  }
  // The second job leaves the first in place, and PrintEnd adds no form feed of its own between
  // them.
  EXPECT_EQ(PrinterOutput(), " FIRST\r\n SECOND\r\n");
}

}  // namespace
}  // namespace zn::shell
