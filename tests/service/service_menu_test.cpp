// The SERVICE and ALIGNMENT menus: their texts, refusals and hooks, the identification before an
// alignment, and the question about unsaved changes before service mode.
#include "service/service_menu.h"

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "service_fixture.h"

namespace zn::testing {
namespace {

constexpr shell::KeyBarSet kMainSet{3};

class ServiceMenuTest : public ServiceTest {
 protected:
  explicit ServiceMenuTest(std::uint8_t model = kVhfModel) : ServiceTest(model) {
    rs.menu_id = shell::kMainMenuId;
    hooks.control_head_change = [this](shell::RunState&, shell::KeyBarSet set) {
      head_change_set = set;
      return shell::KeyDone::kRedraw;
    };
  }
  shell::KeyDone Run() { return service::ServiceMenu(rs, link, hooks, kMainSet); }
  // A body row without its leading blanks.
  std::string Text(int body_row) const {
    const std::string row = BodyRow(body_row);
    const std::size_t first = row.find_first_not_of(' ');
    return first == std::string::npos ? "" : row.substr(first);
  }
  bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }

  service::ServiceHooks hooks;
  shell::KeyBarSet head_change_set{};
};

TEST_F(ServiceMenuTest, ShowsItsTextsTagAndKeyBar) {
  keys.Then([this] {
    EXPECT_EQ(Text(2), "SERVICE MENU");
    EXPECT_EQ(Text(6), "F2  - ALIGNMENT: Transmitter and Receiver");
    EXPECT_EQ(Text(10), "F6  - BOARD REPLACEMENT");
    EXPECT_EQ(Text(11), "F7  - CHANGE CONTROL HEAD TYPE");
    EXPECT_EQ(Text(14), "F10 - EXIT/Return To MAIN Menu");
    EXPECT_NE(TagLine().find(":SRVC"), std::string::npos);
    EXPECT_NE(Row(24).find("ALIGNMENT"), std::string::npos);
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.menu_id, shell::kMainMenuId);
  EXPECT_TRUE(radio->frames().empty());  // opening the menu sends nothing
}

TEST_F(ServiceMenuTest, ControlHeadChangeNeedsACodeplugInMemory) {
  PressF(7);
  keys.Then([this] { EXPECT_TRUE(Shows("Msg 8 line 1")); });
  PressF(2);
  keys.Then([this] { EXPECT_EQ(Text(2), "SERVICE MENU"); });
  PressF(10);
  Run();
  EXPECT_EQ(head_change_set, shell::KeyBarSet{});

  rs.codeplug_state = shell::CodeplugUnchanged;
  PressF(7);
  PressF(10);
  Run();
  EXPECT_EQ(head_change_set, shell::keybar::service::kMenu);
}

TEST_F(ServiceMenuTest, BoardReplacementBeepsUntilItIsWired) {
  PressF(6);
  keys.Then([this] {
    EXPECT_EQ(display.beeps(), 1);
    EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below.");
  });
  PressF(10);
  Run();
  shell::KeyBarSet board_set{};
  hooks.board_replacement = [&](shell::RunState&, shell::KeyBarSet set) {
    board_set = set;
    return shell::KeyDone::kRedraw;
  };
  PressF(6);
  PressF(10);
  Run();
  EXPECT_EQ(board_set, shell::keybar::service::kMenu);
}

TEST_F(ServiceMenuTest, AlignmentIdentifiesTheRadioAndShowsItsMenu) {
  PressF(2);
  keys.Then([this] {
    EXPECT_EQ(Text(2), "ALIGNMENT MENU");
    EXPECT_EQ(Text(7), "F3  - DEVIATION Adjustment");
    EXPECT_EQ(Text(9), "F5  - REFERENCE OSCILLATOR WARP Adjustment");
    EXPECT_EQ(Text(11), "F7  - TX POWER Adjustment");
    EXPECT_EQ(Text(14), "F10 - EXIT/Return to SERVICE Menu");
    EXPECT_NE(TagLine().find(":SRVC:ALGN"), std::string::npos);
    EXPECT_NE(Row(24).find("DEVIATION"), std::string::npos);
    EXPECT_EQ(rs.model_number, "V57QRN5PB1_W");
  });
  PressF(4);  // nothing there
  keys.Then([this] { EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below."); });
  PressF(10);
  keys.Then([this] { EXPECT_EQ(Text(2), "SERVICE MENU"); });
  PressF(10);
  Run();
  // Setting up the fixture leaves no frames, as the first test shows, so front() is the first
  // request of this run: identification starts with kAccessRadio.
  EXPECT_EQ(radio->frames().front().command(), link::kAccessRadio);
}

TEST_F(ServiceMenuTest, EscFromTheAlignmentMenuUnwindsToTheMainMenu) {
  PressF(2);
  keys.Press(platform::kKeyEsc);
  EXPECT_EQ(Run(), shell::KeyDone::kLeaveToMain);
}

class BlankRadioMenuTest : public ServiceMenuTest {
 protected:
  // The fixture still puts V58QRN5PB1_W in rs for this code, so a model name in the run state does
  // not keep box 16 away.
  BlankRadioMenuTest() : ServiceMenuTest(0xFF) {}
};

TEST_F(BlankRadioMenuTest, ARadioWithoutAModelGetsBox16AndNoAlignmentMenu) {
  PressF(2);
  keys.Then([this] { EXPECT_TRUE(Shows("Msg 16 line 1")); });
  PressF(2);
  keys.Then([this] { EXPECT_EQ(Text(2), "SERVICE MENU"); });
  PressF(10);
  Run();
}

TEST_F(ServiceMenuTest, UnsavedChangesAreAskedAboutBeforeAnythingIsSent) {
  rs.codeplug_state = shell::CodeplugChanged;
  PressF(2);
  // Drops the identification frames that F2 caused, so the empty check after the abort speaks for
  // F7 alone.
  keys.Then([this] { radio->ClearRecords(); });
  PressF(7);
  keys.Then([this] { EXPECT_TRUE(Shows("Msg 5 line 1")); });
  PressF(10);  // abort
  keys.Then([this] {
    EXPECT_TRUE(radio->frames().empty());
    EXPECT_EQ(Text(2), "ALIGNMENT MENU");
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  });
  PressF(7);
  PressF(2);   // continue: the codeplug is dropped by service mode
  PressF(10);  // leaves TX POWER unchanged
  // One F10 for the ALIGNMENT menu and one for the SERVICE menu.
  PressF(10);
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::NoCodeplug);
  EXPECT_FALSE(radio->frames().empty());
}

}  // namespace
}  // namespace zn::testing
