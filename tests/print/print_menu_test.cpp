/*
 * Drives the print menu with scripted keys and checks what it shows, prints and asks of the radio.
 * Each test queues its keys and screen checks first, and Run() then plays them; every script ends
 * with F10, which leaves the menu. The output is read back from the fixture's printer file, and a
 * counter in the fake radio tells whether the radio was used.
 */
#include "print/print_menu.h"

#include <gtest/gtest.h>

#include "codeplug/default_codeplug.h"
#include "print_fixture.h"

namespace zn::print {
namespace {

using platform::FunctionKey;

class PrintMenuTest : public PrintTest {
 protected:
  PrintMenuTest() {
    // Starting from the main menu's id lets a test see that the print menu sets its own and puts
    // this one back.
    rs.menu_id = shell::kMainMenuId;
    EXPECT_EQ(codeplug::BuildDefaultCodeplug(image, "V58QRN5PB1_W", 8, "7760000123"), 0);
  }
  void Run() { PrintMenu(rs, image, radio, shell::KeyBarSet{3}); }

  codeplug::CodeplugImage image;
  // Counts requests for the radio's identity, not block reads.
  int reads = 0;
  RadioAlignmentSource radio{.identify = [this](shell::RunState&) -> std::optional<RadioIdentity> {
                               ++reads;
                               // The serial differs from the 7760000123 of the codeplug, so a
                               // printed page shows which source it came from.
                               return RadioIdentity{"V58QRN5PB1_W", "7760000999"};
                             },
                             .read_block = [](shell::RunState&) -> std::optional<AlignmentWork> {
                               return AlignmentWork{};
                             },
                             .close = [](shell::RunState&) {}};
};

TEST_F(PrintMenuTest, TheMenuAsShown) {
  keys.Then([&] {
    EXPECT_NE(Screen().find("PRINT MENU"), std::string::npos);
    EXPECT_NE(Screen().find("F7  - ALIGNMENT SUMMARY from RADIO"), std::string::npos);
    EXPECT_NE(TagLine().find("PRINT"), std::string::npos);
    EXPECT_EQ(rs.menu_id, shell::kPrintMenuId);
  });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(rs.menu_id, shell::kMainMenuId);
}

TEST_F(PrintMenuTest, WithoutACodeplugF2AndF8ShowBoxSeven) {
  for (int f : {2, 8}) {
    rs.codeplug_state = shell::NoCodeplug;
    keys.Press(FunctionKey(f)).Then([&] {
      EXPECT_NE(Screen().find("Msg 7 line 1"), std::string::npos) << f;
    });
    // F2 answers the message box, and F10 then leaves the menu.
    keys.Press(FunctionKey(2)).Press(FunctionKey(10));
    Run();
    EXPECT_EQ(PrinterOutput(), "") << f;
  }
}

TEST_F(PrintMenuTest, ReportsOfTheCodeplugInMemory) {
  rs.codeplug_state = shell::CodeplugUnchanged;
  // Keys typed while a report prints are dropped: these come after each report.
  keys.Press(FunctionKey(2)).Wait(std::chrono::seconds(1)).Press(FunctionKey(8));
  keys.Wait(std::chrono::seconds(1)).Press(FunctionKey(10));
  Run();
  const std::string out = PrinterOutput();
  EXPECT_NE(out.find("CHANNEL INFORMATION"), std::string::npos);
  EXPECT_NE(out.find("ALIGNMENT SUMMARY"), std::string::npos);
  EXPECT_EQ(reads, 0);
}

// Reading the alignment from the radio drops the codeplug in memory: unsaved changes ask first,
// and F10 there keeps them and reads nothing.
TEST_F(PrintMenuTest, UnsavedChangesAskBeforeTheRadioIsRead) {
  rs.codeplug_state = shell::CodeplugChanged;
  keys.Press(FunctionKey(7)).Then([&] {
    EXPECT_NE(Screen().find("Msg 5 line 1"), std::string::npos);
  });
  keys.Press(FunctionKey(10));
  // The F10 before this closes the question and keeps the changes, so the second F7 has to ask
  // again. F2 goes on this time, which is why two F7 presses make one read.
  keys.Press(FunctionKey(7)).Press(FunctionKey(2));
  keys.Wait(std::chrono::seconds(1)).Press(FunctionKey(10));
  Run();
  EXPECT_EQ(reads, 1);
  EXPECT_NE(PrinterOutput().find("Serial:   7760000999"), std::string::npos);
}

TEST_F(PrintMenuTest, AnUndefinedKeyIsNotDefined) {
  keys.Press(FunctionKey(3)).Then([&] {
    EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below.");
    EXPECT_EQ(display.beeps(), 1);
  });
  keys.Press(FunctionKey(10));
  Run();
}

}  // namespace
}  // namespace zn::print
