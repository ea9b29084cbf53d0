/*
 * Runs the computer setup screen from a scripted keyboard and checks what it shows, what it leaves
 * in the run state and what it writes to the settings file. Each test queues its keys first, with
 * callbacks between them; nothing happens until Run() starts the screen, which then takes the keys
 * in order and lets each callback look at the state at that point. The serial line is a fake that
 * records its calls. The settings file and the path folders are real, reached by relative names
 * inside a temporary current directory.
 */
#include "shell/configure_computer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "shell/colour_schemes.h"
#include "shell/config_file.h"
#include "support/body_picture.h"
#include "support/paths.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::FunctionKey;
using platform::kKeyDown;
using platform::kKeyEnter;
using platform::kKeyEsc;
using platform::kKeyHome;
using platform::kKeyShiftTab;
using platform::kKeyTab;
using platform::kKeyUp;

// Stands in for the serial line: it records the ports it was asked to check and counts the
// communication tests, and the test sets both outcomes through fail and test_ok.
class FakeLink final : public LinkServices {
 public:
  void CheckSerialPort(RunState& rs) override {
    checked_ports.push_back(rs.config.port);
    // A check overwrites the flag both ways, so a passing check also clears an earlier failure.
    // Tests that set link_unavailable by hand rely on no check happening in between.
    rs.link_unavailable = fail;
  }
  void SetNormalLine(RunState&) override {}
  bool CommunicationsTest(RunState&) override {
    ++tests;
    return test_ok;
  }
  void ClosePort(RunState&) override {}
  bool fail = false;
  bool test_ok = true;
  std::vector<int> checked_ports;
  int tests = 0;
};

// Screen rows of the body rows the screen uses; values start at screen column 14 (body 13).
constexpr int kArchiveRow = 12;
constexpr int kBackupRow = 13;
constexpr int kThirdRow = 14;
constexpr int kPortRow = 17;
constexpr int kEditAttr = 0x70;  // black on light grey: the field being edited

// Puts the process in a fresh temporary directory, because the default paths ARCHIVE and BACKUP
// and the settings file are relative names. All four folders exist at the start, so a path counts
// as missing only when a test types another name or removes a folder.
class ConfigureComputerTest : public testing::ShellTest {
 protected:
  ConfigureComputerTest() : saved_cwd_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
    std::filesystem::create_directories("ARCHIVE");
    std::filesystem::create_directories("BACKUP");
    std::filesystem::create_directories("shop/archive");
    std::filesystem::create_directories("shop/backup");
    rs.link = &link;
    rs.menu_id = kSetupMenuId;
    rs.screen_tag = "SETUP";
    SetDefaults(rs, kDefaultsColour);
    SetDefaults(rs, kDefaultsPaths);
  }
  // The current directory belongs to the whole process, so it is put back here, before the members
  // are destroyed; otherwise later tests would start inside this test's dir_.
  ~ConfigureComputerTest() override { std::filesystem::current_path(saved_cwd_); }

  // Both column ends are inclusive: with the default width of 64 it reads columns 14 to 77, the
  // whole path field with its trailing blanks.
  std::string Value(int row, int width = 64) const { return Row(row, 14, 13 + width); }
  std::string Port() const { return Row(kPortRow, 32, 36); }
  // Judges by the attribute of one cell, the first of the field. The port value starts at column
  // 32, so its checks must pass that column.
  bool Editing(int row, int column = 14) const { return screen.At(column, row).attr == kEditAttr; }
  std::vector<std::uint8_t> FileBytes() const {
    std::ifstream in(kConfigFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The script has to end with the keys that leave the screen, including the answer to any box
  // shown on the way out. The check on remaining keys catches a screen that left early and so
  // skipped later callbacks.
  KeyDone Run() {
    const KeyDone done = ConfigureComputer(rs, keybar::setup::kMenu);
    EXPECT_EQ(keys.remaining(), 0u);
    return done;
  }
  // Path fields show and hold 64 characters filled with blanks, so expected texts are brought to
  // that length before comparing.
  static std::string Padded(std::string_view text) {
    std::string s(text);
    s.resize(64, ' ');
    return s;
  }

  testing::TempDir dir_;
  std::filesystem::path saved_cwd_;
  FakeLink link;
};

TEST_F(ConfigureComputerTest, Layout) {
  rs.config.port = 3;
  // With no key before it, this callback sees the screen as first drawn.
  keys.Then([&] {
    EXPECT_EQ(TagLine(), " SETUP:COMPUTER");
    EXPECT_EQ(BodyRow(2), std::string(30, ' ') + "CONFIGURE COMPUTER");
    EXPECT_EQ(BodyRow(3), std::string(30, ' ') + std::string(18, '\xC4'));
    EXPECT_EQ(BodyRow(5), "   DEFAULT PATH NAMES");
    EXPECT_EQ(Row(kArchiveRow, 6, 13), "Archive ");
    EXPECT_EQ(Value(kArchiveRow), Padded("ARCHIVE"));
    EXPECT_EQ(Row(kBackupRow, 6, 13), "Backup  ");
    EXPECT_EQ(Value(kBackupRow), Padded("BACKUP"));
    EXPECT_EQ(Row(kThirdRow, 2, 13), std::string(12, ' '));  // the third path has no label
    EXPECT_EQ(BodyRow(10), "   SERIAL PORTS");
    EXPECT_EQ(Row(kPortRow, 6, 31), "LCB.......................");
    EXPECT_EQ(Port(), "COM 3");
    EXPECT_EQ(screen.At(32, kPortRow).attr, 0x1F);  // values in Highlight (white on blue)
    EXPECT_EQ(screen.At(6, kPortRow).attr, 0x1E);   // labels in Text (yellow on blue)
    EXPECT_TRUE(Editing(kArchiveRow));              // the current field is the archive path
    EXPECT_EQ(Trimmed(24),
              "HELP              COMM           PRINT                    SAVE   "
              "RESET     EXIT");
    EXPECT_EQ(Trimmed(25),
              "                  TEST           SCREEN                         DEFAULT");
    testing::ExpectBodyPicture(screen, "shell", "configure_computer");
  });
  keys.Press(FunctionKey(10));
  EXPECT_EQ(Run(), KeyDone::kRedraw);
  EXPECT_EQ(rs.screen_tag, "SETUP");
  // Set 2 is in force once the screen has been left; while it runs the set is 4, as the print test
  // checks.
  EXPECT_EQ(rs.key_bar_set, KeyBarSet{2});
}

// The order is a ring of three: Tab on the port wraps to the archive path, and Shift-Tab on the
// archive path wraps to the port. The third path is skipped in both directions.
TEST_F(ConfigureComputerTest, TheCursorVisitsArchiveBackupAndPort) {
  struct Step {
    platform::BiosKey key;
    int row;
    int column;
  };
  const Step steps[] = {
      {kKeyTab, kBackupRow, 14},    {kKeyEnter, kPortRow, 32},      {kKeyTab, kArchiveRow, 14},
      {kKeyShiftTab, kPortRow, 32}, {kKeyShiftTab, kBackupRow, 14}, {kKeyHome, kArchiveRow, 14},
  };
  for (const auto& s : steps) {
    // The step is captured by copy, since the callback runs in Run(), after this loop has ended.
    keys.Press(s.key).Then([this, s] {
      EXPECT_TRUE(Editing(s.row, s.column)) << s.row << "," << s.column;
      EXPECT_EQ(screen.At(14, kThirdRow).attr, 0x1F);  // never selected
    });
  }
  keys.Press(FunctionKey(10));
  Run();
}

// Up and Down both step forward, and 4 wraps to 1: from COM 4 the three presses give 1, 2 and 3,
// each checked as it is chosen.
TEST_F(ConfigureComputerTest, ArrowsStepThePortForwardAndCheckItAtOnce) {
  rs.config.port = 4;
  // One step back from the archive path wraps round to the port.
  keys.Press(kKeyShiftTab);
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(Port(), "COM 1"); });
  keys.Press(kKeyDown).Then([&] { EXPECT_EQ(Port(), "COM 2"); });
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(Port(), "COM 3"); });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(link.checked_ports, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rs.config.port, 3);
}

TEST_F(ConfigureComputerTest, ArrowsOnAPathOnlyBeep) {
  keys.Press(kKeyUp).Press(kKeyDown).Press(FunctionKey(10));
  Run();
  EXPECT_EQ(display.beeps(), 2);
  EXPECT_TRUE(link.checked_ports.empty());
}

TEST_F(ConfigureComputerTest, EnterDoesNotLeaveABadPath) {
  keys.Type("NOWHERE").Press(kKeyEnter).Then([&] {
    EXPECT_EQ(StatusLine(1), "PATH Does NOT Exist.");
    EXPECT_TRUE(Editing(kArchiveRow));
    EXPECT_EQ(display.beeps(), 1);
  });
  keys.Press(kKeyTab).Then([&] {  // Tab moves on all the same, the bad text kept
    EXPECT_TRUE(Editing(kBackupRow));
    EXPECT_EQ(Value(kArchiveRow), Padded("NOWHERE"));
  });
  // A backslash works as a separator when the folder is looked up, but the text is kept as typed.
  keys.Type("shop\\backup").Press(kKeyEnter).Then([&] {
    EXPECT_EQ(StatusLine(1), "");
    EXPECT_TRUE(Editing(kPortRow, 32));
  });
  // F10 leaves even with the bad archive path still in its field; only Enter insists on an
  // existing one.
  keys.Press(FunctionKey(10));
  Run();
  // Leaving keeps the edited paths in force for the run, saved or not.
  EXPECT_EQ(rs.config.archive_path.Text(), Padded("NOWHERE"));
  EXPECT_EQ(rs.config.backup_path.Text(), Padded("shop\\backup"));
  EXPECT_FALSE(std::filesystem::exists(kConfigFileName));
}

// F8 saves paths that do not exist yet (a first start's defaults), and says on a line of its own
// which of them does not exist, so the first save to the archive is no surprise.
TEST_F(ConfigureComputerTest, F8TellsWhichPathDoesNotExistYet) {
  const struct {
    std::vector<const char*> missing;
    const char* line;
  } cases[] = {
      {{}, ""},
      {{"ARCHIVE"}, "Archive Path Does Not Exist Yet."},
      {{"BACKUP"}, "Backup Path Does Not Exist Yet."},
      {{"ARCHIVE", "BACKUP"}, "Archive And Backup Paths Do Not Exist."},
  };
  for (const auto& c : cases) {
    std::filesystem::create_directories("ARCHIVE");
    std::filesystem::create_directories("BACKUP");
    for (const char* folder : c.missing) std::filesystem::remove(folder);
    // Without this, the size check at the end of the round could pass on the file saved in the
    // round before.
    std::filesystem::remove(kConfigFileName);
    keys.Press(FunctionKey(8)).Then([&] {
      EXPECT_EQ(StatusLine(1), "Saved");
      EXPECT_EQ(StatusLine(2), c.line);
    });
    keys.Press(FunctionKey(10));
    Run();
    EXPECT_EQ(FileBytes().size(), kConfigFileSize) << c.line;
  }
}

TEST_F(ConfigureComputerTest, PathsKeepTheCaseTheyAreTypedIn) {
  keys.Type("shop/archive").Press(kKeyEnter).Then([&] { EXPECT_EQ(StatusLine(1), ""); });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(rs.config.archive_path.Text(), Padded("shop/archive"));
}

TEST_F(ConfigureComputerTest, F8SavesAndSaysSo) {
  keys.Type("shop/archive").Press(kKeyTab);
  keys.Press(FunctionKey(8)).Then([&] {
    EXPECT_EQ(StatusLine(1), "Saved");
    EXPECT_TRUE(Editing(kArchiveRow));  // back on field 1
  });
  keys.Press(FunctionKey(10));
  Run();
  const auto bytes = FileBytes();
  ASSERT_EQ(bytes.size(), kConfigFileSize);
  // The archive text starts at byte 77 of the record and the backup text 66 bytes later, at 143.
  EXPECT_EQ(std::string(bytes.begin() + 77, bytes.begin() + 89), "shop/archive");
  EXPECT_EQ(std::string(bytes.begin() + 143, bytes.begin() + 149), "BACKUP");
}

TEST_F(ConfigureComputerTest, ResetDefaultChangesTheFileOnlyAfterF8) {
  rs.config.archive_path.SetText("shop/archive");
  rs.config.backup_path.SetText("shop/backup");
  rs.config.port = 2;
  // A result that tests false means the save succeeded. The file now holds port 2 and the shop
  // paths, all different from the defaults, so a reset that wrote too early would show.
  ASSERT_FALSE(SaveConfig(rs));
  const auto saved = FileBytes();
  keys.Press(kKeyTab).Press(FunctionKey(9)).Then([&] {
    EXPECT_EQ(Value(kArchiveRow), Padded("ARCHIVE"));
    EXPECT_EQ(Value(kBackupRow), Padded("BACKUP"));
    EXPECT_EQ(Port(), "COM 1");
    EXPECT_TRUE(Editing(kArchiveRow));
    EXPECT_EQ(FileBytes(), saved);
  });
  keys.Press(FunctionKey(8)).Then([&] {
    const auto bytes = FileBytes();
    EXPECT_EQ(std::string(bytes.begin() + 77, bytes.begin() + 85), "ARCHIVE ");
    // The reset port, where the file saved at the start had port 2.
    EXPECT_EQ(bytes[208], 1);
  });
  keys.Press(FunctionKey(10));
  Run();
  // One check in the whole run: entering, saving and leaving add none of their own to that of the
  // reset.
  EXPECT_EQ(link.checked_ports, std::vector<int>{1});  // the line follows the port shown
}

TEST_F(ConfigureComputerTest, F8OnAReadOnlyFolderShowsTheCriticalErrorBox) {
  ASSERT_FALSE(SaveConfig(rs));
  const auto saved = FileBytes();
  // Set only after the first save, so there is a good file to protect. Creating a file fails with
  // EROFS while other steps go through, and the box reports it as code 19 rather than as the errno
  // value.
  rs.files.SetFaultHook([](platform::FileStep step, const std::filesystem::path&) {
    return step == platform::FileStep::kCreate ? EROFS : 0;
  });
  keys.Type("shop/archive").Press(kKeyTab);
  keys.Press(FunctionKey(8)).Then([&] {
    EXPECT_EQ(Trimmed(11, 16, 65), "           A SYSTEM ERROR HAS OCCURRED !");
    EXPECT_EQ(Trimmed(14, 16, 65), "                 Error Code -  19");
    EXPECT_EQ(Trimmed(16, 16, 65), "     Attempt to Write to WRITE PROTECTED Disk;");
    EXPECT_EQ(Trimmed(19, 16, 65), "           F2-Retry, F10-Abort Operation");
  });
  // This F10 answers the box and abandons the save; the next one leaves the screen.
  keys.Press(FunctionKey(10)).Then([&] {
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_EQ(StatusLine(1), "");                    // no "Saved"
    EXPECT_EQ(Value(kBackupRow), Padded("BACKUP"));  // the box is gone, the screen back
  });
  keys.Press(FunctionKey(10));
  Run();
}

// The flag is set directly and the fake would clear it on any check, so the second box also shows
// that F8 does not check the port again. F2 goes on with the save or the exit that the box held
// up.
TEST_F(ConfigureComputerTest, AnUnusablePortIsToldBeforeSavingAndLeaving) {
  rs.link_unavailable = true;
  keys.Press(FunctionKey(8)).Then([&] {
    EXPECT_EQ(Trimmed(13, 21, 60), "              Msg 4 line 1");
  });
  keys.Press(FunctionKey(2)).Then([&] { EXPECT_EQ(StatusLine(1), "Saved"); });
  keys.Press(kKeyEsc).Then([&] { EXPECT_EQ(Trimmed(13, 21, 60), "              Msg 4 line 1"); });
  keys.Press(FunctionKey(2));
  // Esc unwinds even though the box was answered with F2.
  EXPECT_EQ(Run(), KeyDone::kLeaveToMain);
  EXPECT_TRUE(std::filesystem::exists(kConfigFileName));
}

TEST_F(ConfigureComputerTest, CommTestChecksThePortFirst) {
  keys.Press(FunctionKey(3)).Then([&] { EXPECT_EQ(StatusLine(1), "Radio Communications OK."); });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(link.tests, 1);
  EXPECT_EQ(link.checked_ports.size(), 1u);

  // The run state carries over into this second run. The check now marks the port unusable, so F3
  // stops before the test and the count stays at 1.
  link.fail = true;
  keys.Press(FunctionKey(3)).Then([&] { EXPECT_EQ(StatusLine(1), ""); });
  keys.Press(FunctionKey(10)).Press(FunctionKey(2));  // leaving tells of the port again
  Run();
  EXPECT_EQ(link.tests, 1);  // no bus traffic on an unusable port
}

// Passing through a field without typing must not rewrite it. The odd fill bytes and the spare
// byte would change if the screen rebuilt a path from its displayed text.
TEST_F(ConfigureComputerTest, AnUntouchedPathKeepsItsStoredBytes) {
  rs.config.third_path.bytes.fill(0xAB);
  rs.config.third_path.bytes[0] = 3;
  rs.config.archive_path.bytes[65] = 0x5A;  // the spare byte
  const SetupConfig before = rs.config;
  keys.Press(kKeyTab).Press(kKeyTab).Press(FunctionKey(10));
  Run();
  EXPECT_EQ(rs.config.third_path.bytes, before.third_path.bytes);
  EXPECT_EQ(rs.config.archive_path.bytes, before.archive_path.bytes);
}

TEST_F(ConfigureComputerTest, F5PrintsTheScreen) {
  rs.print.destination = (dir_ / "LPT1.TXT").string();
  // Keys waiting while the job prints would be taken by it (F10 aborts), so the next key comes
  // later.
  keys.Press(FunctionKey(5)).Wait(std::chrono::seconds(30)).Press(kKeyTab).Then([&] {
    // Printing has finished by now, and the screen's own key bar is back in force.
    EXPECT_EQ(rs.key_bar_set, KeyBarSet{4});
    EXPECT_EQ(Trimmed(24).substr(0, 22), "HELP              COMM");
  });
  keys.Press(FunctionKey(10));
  Run();
  std::ifstream in(dir_ / "LPT1.TXT");
  const std::string printed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(printed.find("SETUP:COMPUTER"), std::string::npos);
  EXPECT_NE(printed.find("SCREEN PRINT UTILITY"), std::string::npos);
  EXPECT_NE(printed.find("CONFIGURE COMPUTER"), std::string::npos);
  // The test sets no port, so the default COM 1 is printed.
  EXPECT_NE(printed.find("LCB.......................COM 1"), std::string::npos);
  EXPECT_EQ(printed.find("Model:"), std::string::npos);  // no radio lines
  EXPECT_EQ(printed.back(), '\f');
}

// F6 has no label on this screen's key bar; pressing it gives a message and one beep, and the
// screen stays open for F10.
TEST_F(ConfigureComputerTest, OtherKeysAreNotValid) {
  keys.Press(FunctionKey(6)).Then([&] {
    EXPECT_EQ(StatusLine(1), "Not A Valid Entry.");
    EXPECT_EQ(display.beeps(), 1);
  });
  keys.Press(FunctionKey(10));
  Run();
}

}  // namespace
}  // namespace zn::shell
