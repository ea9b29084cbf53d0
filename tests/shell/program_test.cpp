/*
 * Plays whole sessions of RunProgram against a fake link and a scratch folder. Key presses and
 * checks are queued first; nothing runs until RunProgram is called, and the checks given to Then
 * run inside that call at their place among the keys. The presence of ERRORS.DAT and of a config
 * file decides which screen comes first. A script therefore has to carry the program all the way
 * to its end, usually F10 to ask and F2 to confirm, and remaining() shows whether it was used up.
 */
#include "shell/program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "shell/colour_schemes.h"
#include "shell/config_file.h"
#include "shell/menu.h"
#include "support/paths.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::CharKey;
using platform::FunctionKey;

class FakeLink final : public LinkServices {
 public:
  void CheckSerialPort(RunState& rs) override {
    ++checks;
    // The flag is only ever set here, never cleared, so a working link leaves rs as it was.
    if (fail) rs.link_unavailable = true;
  }
  void SetNormalLine(RunState&) override { ++line_sets; }
  bool CommunicationsTest(RunState&) override { return true; }
  void ClosePort(RunState&) override { ++closes; }
  bool fail = false;
  int checks = 0;
  int line_sets = 0;
  int closes = 0;
};

// Runs the program in a scratch working folder holding an ERRORS.DAT of numbered messages.
class ProgramTest : public testing::ShellTest {
 protected:
  // Scratch files are opened by relative name, so the folder must change before anything is
  // written. The destructor body changes back before dir_ is destroyed.
  ProgramTest() : saved_cwd_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
    std::ofstream errors("ERRORS.DAT");
    for (int n = 0; n < kErrorMessageCount; ++n) errors << "Msg " << n << "\nline 2\n\n\n";
    rs.link = &link;
  }
  ~ProgramTest() override { std::filesystem::current_path(saved_cwd_); }

  // With this file in place the start goes straight to the sign-on screen; without it SETUP comes
  // first. Call it before RunProgram.
  void WriteConfig(const std::string& archive) {
    SetupConfig config;
    config.colours = kColourScheme;
    config.archive_path.SetText(archive);
    config.backup_path.SetText("BACKUP");
    const ConfigRecord record = EncodeConfig(config);
    std::ofstream out(kConfigFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(record.data()), record.size());
  }

  testing::TempDir dir_;
  std::filesystem::path saved_cwd_;
  FakeLink link;
};

TEST_F(ProgramTest, FirstStartGoesToSetupInMonoThenSignOnThenMainMenu) {
  // No config file was written, so SETUP opens before the sign-on, in the mono scheme and with
  // default paths.
  keys.Then([&] {
    EXPECT_EQ(TagLine(), " SETUP");
    EXPECT_EQ(rs.config.colours, kMonoScheme);
    // Paths are padded with blanks. The eighth character, a blank, proves that the name ends after
    // ARCHIVE.
    EXPECT_EQ(rs.config.archive_path.Text().substr(0, 8), "ARCHIVE ");
  });
  keys.Press(FunctionKey(10)).Then([&] {
    EXPECT_EQ(Row(5, 30, 51), "RADIO SERVICE SOFTWARE");
    EXPECT_EQ(Row(6, 39, 41), "for");
    EXPECT_EQ(Row(7, 37, 44), "Corvanta");
    EXPECT_EQ(Row(9, 37, 44), "KSW-7719");
    // The pieces fill the row exactly: 15 + 18 + 22 + 9 + 16 = 80 columns.
    EXPECT_EQ(Row(11), std::string(15, ' ') + "VERSION R01.00.00A" + std::string(22, ' ') +
                           "22-DEC-26" + std::string(16, ' '));
    EXPECT_EQ(Row(14, 28, 52), "Press Any Key To Continue");
  });
  keys.Press(CharKey('x')).Then([&] {
    EXPECT_EQ(BodyRow(2), std::string(35, ' ') + "MAIN MENU");
    EXPECT_EQ(Trimmed(11, 9, 79), "F1  - HELP");
    EXPECT_EQ(Trimmed(19, 9, 79), "F9  - SETUP Computer Configuration");
    EXPECT_EQ(screen.At(80, 25).ch, 'S');
    EXPECT_EQ(PromptLine(1), "Select Function Key F1 - F10.");
  });
  // F7 has no entry on the main menu: it beeps, shows the status line and leaves the menu up for
  // the next key.
  keys.Press(FunctionKey(7)).Then([&] {
    EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below.");
    EXPECT_EQ(display.beeps(), 1);
  });
  // F10 does not end the program at once but asks with message 37; the F2 queued after it
  // confirms.
  keys.Press(FunctionKey(10)).Then([&] {
    EXPECT_EQ(Trimmed(13, 21, 60), "                 Msg 37");
  });
  keys.Press(FunctionKey(2));
  // Empty Submenus are enough, because no key in this script opens a screen that the caller
  // supplies. SETUP is reached without a handler.
  RunProgram(rs, Submenus{});
  EXPECT_EQ(keys.remaining(), 0u);
  EXPECT_EQ(link.checks, 1);
  EXPECT_EQ(link.closes, 1);
  EXPECT_EQ(rs.codeplug_state, NoCodeplug);
}

TEST_F(ProgramTest, MissingErrorFileShowsItsBoxAndEnds) {
  std::filesystem::remove("ERRORS.DAT");
  keys.Then([&] {
    EXPECT_EQ(Trimmed(13, 21, 60), " Attempt to LOAD file ERRORS.DAT failed;");
    EXPECT_EQ(Trimmed(15, 21, 60), "  ERRORS.DAT are available to this RSS.");
  });
  keys.Press(FunctionKey(2)).Press(FunctionKey(10));  // only F10 ABORT closes it
  RunProgram(rs, Submenus{});
  // The one beep is for F2, which the box refuses.
  EXPECT_EQ(display.beeps(), 1);
  // The error file is loaded before the serial port is looked at, so a failed load never reaches
  // the link.
  EXPECT_EQ(link.checks, 0);
}

// A start-up that ends because ERRORS.DAT could not be loaded is a failure to the caller (a
// script, a shop's menu system), not a normal end.
TEST_F(ProgramTest, AFailedLoadOfTheErrorFileEndsWithAFailureStatus) {
  std::filesystem::remove("ERRORS.DAT");
  keys.Press(FunctionKey(10));
  EXPECT_EQ(RunProgram(rs, Submenus{}), kExitStartFailed);
}

TEST_F(ProgramTest, AnEndFromTheMainMenuIsANormalEnd) {
  // In order: leave SETUP, pass the sign-on, ask to quit, confirm.
  keys.Press(FunctionKey(10)).Press(CharKey('x')).Press(FunctionKey(10)).Press(FunctionKey(2));
  EXPECT_EQ(RunProgram(rs, Submenus{}), kExitDone);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(ProgramTest, UnpluggedAdapterKeepsTheLoadedSettings) {
  WriteConfig("/srv/shop/archive");
  link.fail = true;
  // A failed port check sends the start to SETUP even though a config file exists. The values must
  // still be those of the file, not the defaults of a first start.
  keys.Press(CharKey(' ')).Then([&] {
    EXPECT_EQ(TagLine(), " SETUP");
    EXPECT_EQ(rs.config.archive_path.Text().substr(0, 17), "/srv/shop/archive");
    EXPECT_EQ(rs.config.colours, kColourScheme);
  });
  keys.Press(FunctionKey(10)).Then([&] {
    EXPECT_EQ(BodyRow(2), std::string(35, ' ') + "MAIN MENU");
  });
  // SERVICE is refused while the link is unavailable.
  keys.Press(FunctionKey(2)).Then([&] {
    EXPECT_EQ(Trimmed(13, 21, 60), "                  Msg 4");
  });
  // F2 closes the message, Esc on the main menu asks to quit as F10 would, and the last F2
  // confirms.
  keys.Press(FunctionKey(2)).Press(platform::kKeyEsc).Press(FunctionKey(2));
  bool service_ran = false;
  Submenus submenus;
  submenus.service = [&](RunState&, KeyBarSet) {
    service_ran = true;
    return KeyDone::kRedraw;
  };
  RunProgram(rs, submenus);
  EXPECT_FALSE(service_ran);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(ProgramTest, ChangedCodeplugAsksWithMessage5AndF10Continues) {
  WriteConfig("ARCHIVE");
  // The state is changed only once the main menu is up, because a run begins without a codeplug.
  keys.Press(CharKey(' ')).Then([&] { rs.codeplug_state = CodeplugChanged; });
  keys.Press(FunctionKey(10)).Then([&] {
    EXPECT_EQ(Trimmed(13, 21, 60), "                  Msg 5");
  });
  // At this question F10 means carry on and F2 means quit, so a second F10 returns to the menu
  // instead of ending the program.
  keys.Press(FunctionKey(10)).Then([&] {
    EXPECT_EQ(BodyRow(2), std::string(35, ' ') + "MAIN MENU");
  });
  keys.Press(FunctionKey(4)).Press(FunctionKey(10)).Then([&] {
    EXPECT_EQ(PromptLine(1), "Press F2 To QUIT.");
  });
  keys.Press(FunctionKey(2));
  int change_view_runs = 0;
  Submenus submenus;
  // The handler is told the key bar to restore and which caller opened it, 0 for the main menu. It
  // can run here because a changed codeplug counts as one being present.
  submenus.change_view = [&](RunState&, KeyBarSet set, int caller) {
    EXPECT_EQ(set, keybar::main_menu::kMenu);
    EXPECT_EQ(caller, 0);
    ++change_view_runs;
    return KeyDone::kRedraw;
  };
  RunProgram(rs, submenus);
  EXPECT_EQ(change_view_runs, 1);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(ProgramTest, NoCodeplugRefusesChangeViewWithMessage6) {
  WriteConfig("ARCHIVE");
  // The codeplug state is left as the start sets it, so F4 is answered with message 6 and the
  // handler is not called.
  keys.Press(CharKey(' ')).Press(FunctionKey(4)).Then([&] {
    EXPECT_EQ(Trimmed(13, 21, 60), "                  Msg 6");
  });
  keys.Press(FunctionKey(2)).Press(FunctionKey(10)).Press(FunctionKey(2));
  bool ran = false;
  Submenus submenus;
  submenus.change_view = [&](RunState&, KeyBarSet, int) {
    ran = true;
    return KeyDone::kRedraw;
  };
  RunProgram(rs, submenus);
  EXPECT_FALSE(ran);
}

TEST_F(ProgramTest, EscDeepInsideReturnsToTheMainMenuNotToDos) {
  WriteConfig("ARCHIVE");
  int main_menu_shown = 0;
  Submenus submenus;
  submenus.get_save = [&](RunState& r, KeyBarSet set) {
    MenuDefinition outer;
    outer.menu_id = MenuId{3};
    outer.set = KeyBarSet{2};
    outer.tag = "GET/SAV";
    // Returning nullopt leaves a key to RunMenu. For F2 the result of the inner menu is passed on
    // unchanged, which is how its Esc also ends the outer menu.
    outer.dispatch = [&](KeyCode key, KeyBarSet s) -> std::optional<KeyDone> {
      if (key != KeyF2) return std::nullopt;
      MenuDefinition inner;
      inner.menu_id = MenuId{3};
      // The leading colon joins this tag to the outer one, giving GET/SAV:INNER.
      inner.tag = ":INNER";
      return RunMenu(r, inner, s);
    };
    return RunMenu(r, outer, set);
  };
  keys.Press(CharKey(' ')).Press(FunctionKey(3)).Press(FunctionKey(2)).Then([&] {
    EXPECT_EQ(TagLine(), " GET/SAV:INNER");
  });
  // One Esc closes both menus, so both parts of the tag must be gone and the menu id put back from
  // 3.
  keys.Press(platform::kKeyEsc).Then([&] {
    ++main_menu_shown;
    EXPECT_EQ(BodyRow(2), std::string(35, ' ') + "MAIN MENU");
    EXPECT_EQ(TagLine(), "");
    EXPECT_EQ(rs.menu_id, kMainMenuId);
    EXPECT_EQ(screen.At(80, 25).ch, 'S');
  });
  // F9 and F10 go into SETUP and out again, then F10 and F2 quit.
  keys.Press(FunctionKey(9)).Press(FunctionKey(10)).Press(FunctionKey(10)).Press(FunctionKey(2));
  RunProgram(rs, submenus);
  EXPECT_EQ(main_menu_shown, 1);
  EXPECT_EQ(link.line_sets, 1);  // after SETUP the line is set again
  EXPECT_EQ(keys.remaining(), 0u);
}

}  // namespace
}  // namespace zn::shell
