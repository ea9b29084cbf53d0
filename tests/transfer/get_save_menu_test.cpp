#include "transfer/get_save_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/frame/radio_command.h"
#include "shell/catalogue/menus.h"
#include "transfer/transfer_fixture.h"

namespace zn::transfer {
namespace {

using platform::FunctionKey;

class GetSaveMenuTest : public testing::TransferTest {
 protected:
  shell::KeyDone RunMenu() {
    keys.Press(FunctionKey(10));
    return GetSaveMenu(rs, parts, shell::keybar::main_menu::kMenu);
  }
  void Key(int n) { keys.Press(FunctionKey(n)); }
  // Checks the screen before the next key is read.
  template <typename Check>
  void Expect(Check check) {
    keys.Then(check);
  }
  std::string MenuLine(int body_row) const { return zn::testing::BodyTrimmed(screen, body_row, 9); }
  bool PromptBlinks() const { return (screen.At(42, 2).attr & 0x80) != 0; }

  struct FlowCall {
    shell::KeyBarSet set;
    std::string file_name;
    std::string index_file_name;
    std::uint16_t image_size;
  };
  ArchiveFlow Recorder(std::vector<FlowCall>& calls) {
    return [&calls](shell::RunState&, ArchiveNames& names, shell::KeyBarSet set) {
      calls.push_back({set, names.file_name, names.index_file_name, names.image_size});
      return shell::KeyDone::kRedraw;
    };
  }

  GetSaveMenuParts parts{bus, image, {}, {}};
};

TEST_F(GetSaveMenuTest, ShowsItsTextsAndKeyBar) {
  Expect([this] {
    EXPECT_EQ(Row(8, 34, 79), "GET / SAVE MENU");
    EXPECT_EQ(Row(9, 34, 48), std::string(15, '\xC4'));
    const std::vector<std::string> lines = {"F1  - HELP",
                                            "F2  - READ Data From Radio Codeplug (Requires LCB)",
                                            "F3  - GET Codeplug Data From Archive Disk File",
                                            "F4  -",
                                            "F5  - CLONE (Copy) Codeplug Data To Another Radio",
                                            "F6  -",
                                            "F7  - SAVE Codeplug Data To Archive File Disk",
                                            "F8  - PROGRAM Data Into Radio Codeplug (Requires LCB)",
                                            "F9  -",
                                            "F10 - EXIT/Return To MAIN Menu"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(MenuLine(5 + i), lines[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Row(24),
              "HELP     READ     GET            CLONE            SAVE   PROGRAM"
              "           EXIT");
    EXPECT_EQ(Row(25), "       CODEPLUG   FILE           RADIO            FILE   CODEPLUG");
    EXPECT_EQ(TagLine(), " GET/SAV");
    EXPECT_EQ(rs.menu_id, shell::kGetSaveMenuId);
    EXPECT_EQ(PromptLine(1), "Select Function Key F1 - F10.");
  });
  EXPECT_EQ(RunMenu(), shell::KeyDone::kRedraw);
  EXPECT_EQ(rs.menu_id, shell::kMainMenuId);
  EXPECT_EQ(rs.key_bar_set, shell::keybar::main_menu::kMenu);
}

TEST_F(GetSaveMenuTest, EnteringBlanksTheRawImageOnly) {
  HoldCodeplug(RadioImage());
  const codeplug::CodeplugImage before = image;
  // Zeros cannot be mistaken for the blank value 0xFF, so the bytes found later must have been
  // written by the menu. The decoded codeplug next to them has to survive, or opening the menu
  // would lose the user's data.
  image.raw.fill(0x00);
  RunMenu();
  EXPECT_TRUE(std::all_of(image.raw.begin(), image.raw.begin() + 2561,
                          [](std::uint8_t b) { return b == 0xFF; }));
  EXPECT_EQ(image.personality, before.personality);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

TEST_F(GetSaveMenuTest, F8PressedTwiceProgramsTheRadio) {
  HoldCodeplug(RadioImage());
  rs.codeplug_state = shell::CodeplugChanged;
  Key(8);
  // Runs between the two presses: the first only prompts and beeps, and nothing has gone to the
  // radio yet.
  Expect([this] {
    EXPECT_EQ(PromptLine(1), "Press F8 AGAIN To Program Radio");
    EXPECT_TRUE(PromptBlinks());
    EXPECT_EQ(display.beeps(), 1);
    EXPECT_TRUE(Radio().frames().empty());
  });
  Key(8);
  RunMenu();
  EXPECT_EQ(FramesOf(link::kWriteMemory), 320);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

// The F2 in between cancels the first F8, so the second one counts as a first press again. F10
// then leaves with F8 still armed, and nothing is written.
TEST_F(GetSaveMenuTest, F8F2F8ReadsTheRadioAndThenOnlyArms) {
  HoldCodeplug(RadioImage());
  Key(8);
  Key(2);
  Key(8);
  Expect([this] {
    EXPECT_EQ(PromptLine(1), "Press F8 AGAIN To Program Radio");
    EXPECT_EQ(FramesOf(link::kReadMemory), 321);
  });
  RunMenu();
  EXPECT_EQ(FramesOf(link::kWriteMemory), 0);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(GetSaveMenuTest, F5AfterAnArmedF8ArmsTheClone) {
  HoldCodeplug(RadioImage());
  Key(8);
  Key(5);
  Expect([this] { EXPECT_EQ(PromptLine(1), "Press F5 AGAIN To Clone a Radio"); });
  Key(5);
  RunMenu();
  // Programming also writes 320 blocks, so the write count alone would not show that F5 cloned. A
  // read of the band byte at 0xB63B does.
  int band_byte_reads = 0;
  for (const auto& f : Radio().frames()) {
    band_byte_reads += f.command() == link::kReadMemory && f.header.address == 0xB63B;
  }
  EXPECT_GT(band_byte_reads, 0);  // the clone's target check ran
  EXPECT_EQ(FramesOf(link::kWriteMemory), 320);
}

class NoCodeplugKeyTest : public GetSaveMenuTest, public ::testing::WithParamInterface<int> {};

// The second press must act just like the first. Had the first one armed the key, the second would
// start a transfer instead of beeping and showing the box again.
TEST_P(NoCodeplugKeyTest, BeepsShowsBox12AndDoesNotArm) {
  for (int press = 0; press < 2; ++press) {
    Key(GetParam());
    AnswerBox("Msg 12 line 1", FunctionKey(2));
  }
  RunMenu();
  EXPECT_EQ(display.beeps(), 2);
  EXPECT_TRUE(Radio().frames().empty());
  EXPECT_EQ(keys.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, NoCodeplugKeyTest, ::testing::Values(5, 8));

class UndefinedKeyTest : public GetSaveMenuTest, public ::testing::WithParamInterface<int> {};

// F3 and F7 belong here because the fixture leaves both archive flows empty, although their menu
// lines have full texts.
TEST_P(UndefinedKeyTest, IsNotDefinedAlthoughItsLineExists) {
  Key(GetParam());
  Expect([this] {
    EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below.");
    EXPECT_EQ(display.beeps(), 1);
  });
  RunMenu();
}

INSTANTIATE_TEST_SUITE_P(Keys, UndefinedKeyTest, ::testing::Values(4, 6, 9, 3, 7));

class LinkUnavailableTest : public GetSaveMenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(LinkUnavailableTest, TheRadioKeysShowBox4AndDoNothingElse) {
  // With a codeplug held, box 4 can only be about the link and not about a missing codeplug.
  // Pressing twice shows that the first press did not arm the key.
  HoldCodeplug(RadioImage());
  rs.link_unavailable = true;
  Key(GetParam());
  AnswerBox("Msg 4 line 1", FunctionKey(2));
  Key(GetParam());
  AnswerBox("Msg 4 line 1", FunctionKey(2));
  RunMenu();
  EXPECT_TRUE(Radio().frames().empty());
  EXPECT_EQ(keys.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, LinkUnavailableTest, ::testing::Values(2, 5, 8));

class ArchiveKeyTest : public GetSaveMenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(ArchiveKeyTest, TheArchiveFlowsAreOfferedWithoutTheLink) {
  std::vector<FlowCall> gets;
  std::vector<FlowCall> saves;
  parts.get_file = Recorder(gets);
  parts.save_file = Recorder(saves);
  rs.link_unavailable = true;
  Key(GetParam());
  RunMenu();
  const std::vector<FlowCall>& called = GetParam() == 3 ? gets : saves;
  const std::vector<FlowCall>& other = GetParam() == 3 ? saves : gets;
  ASSERT_EQ(called.size(), 1u);
  EXPECT_EQ(called[0].set, shell::keybar::get_save::kMenu);
  EXPECT_EQ(called[0].file_name, "EA1xxxxx.DTA");
  EXPECT_EQ(called[0].index_file_name, "ZN410M.DBF");
  EXPECT_EQ(called[0].image_size, 2560);
  EXPECT_TRUE(other.empty());
  EXPECT_EQ(display.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArchiveKeyTest, ::testing::Values(3, 7));

TEST_F(GetSaveMenuTest, EscUnwindsToTheMainMenu) {
  keys.Press(platform::kKeyEsc);
  EXPECT_EQ(GetSaveMenu(rs, parts, shell::keybar::main_menu::kMenu), shell::KeyDone::kLeaveToMain);
}

}  // namespace
}  // namespace zn::transfer
