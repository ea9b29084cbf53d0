// The board replacement procedures (their step tables and their screens) and the CRYSTAL DATA
// screen they open first, against the in-process simulated radio.
#include "service/board_procedure.h"

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "service/crystal_data_screen.h"
#include "service_fixture.h"
#include "support/body_picture.h"

namespace zn::testing {
namespace {

using platform::kKeyEnter;
using service::Procedure;

// Handed to the procedure as its caller's set; LeavingEarlyAsksWithBox11 checks that rs holds it
// again afterwards.
constexpr shell::KeyBarSet kMenuSet{5};

// The steps a procedure goes through when each due key is pressed in turn.
std::vector<int> Walk(Procedure p, bool low_power) {
  std::vector<int> steps = {service::kFirstDueStep};
  // The guard of 20 ends the walk if the step table ever went round in a circle; the wrong list
  // then fails the comparison.
  for (int guard = 0; guard < 20 && steps.back() != service::LastStep(p); ++guard) {
    const int step = steps.back();
    const service::ProcedureStep* due = nullptr;
    // The keys are tried in order and the first one due is followed, so at step 3 of the power
    // amplifier procedure, where F8 and F9 are both due, the walk takes F8.
    for (shell::KeyCode key : {shell::KeyF2, shell::KeyF3, shell::KeyF4, shell::KeyF5, shell::KeyF6,
                               shell::KeyF7, shell::KeyF8, shell::KeyF9}) {
      if ((due = service::DueStep(p, step, key)) != nullptr) break;
    }
    if (due == nullptr) break;
    steps.push_back(low_power ? due->next_low_power : due->next);
  }
  return steps;
}

TEST(BoardProcedureStepsTest, ALowPowerRadioSkipsTheDriveLimit) {
  EXPECT_EQ(Walk(Procedure::kLogicBoard, false), (std::vector{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Step 8 leads to 10 here and, for the power amplifier, step 2 leads to 4: the drive limit is
  // step 9 of one procedure and step 3 of the other.
  EXPECT_EQ(Walk(Procedure::kLogicBoard, true), (std::vector{2, 3, 4, 5, 6, 7, 8, 10}));
  EXPECT_EQ(Walk(Procedure::kPowerAmplifier, false), (std::vector{2, 3, 4}));
  EXPECT_EQ(Walk(Procedure::kPowerAmplifier, true), (std::vector{2, 4}));
  EXPECT_TRUE(service::IsLowPowerModel("V67QRN5PB1_W"));
  EXPECT_TRUE(service::IsLowPowerModel("V98QRN5PB1_W"));
  EXPECT_FALSE(service::IsLowPowerModel("V58QRN5PB1_W"));
  EXPECT_EQ(service::DueStep(Procedure::kLogicBoard, 2, shell::KeyF3), nullptr);
  EXPECT_NE(service::DueStep(Procedure::kPowerAmplifier, 3, shell::KeyF8), nullptr);
  EXPECT_NE(service::DueStep(Procedure::kPowerAmplifier, 3, shell::KeyF9), nullptr);
}

TEST(BoardProcedureStepsTest, LinesAndHighlightsOfThePowerAmplifierProcedure) {
  const auto full = service::ProcedureLines(Procedure::kPowerAmplifier, false);
  const auto low = service::ProcedureLines(Procedure::kPowerAmplifier, true);
  ASSERT_EQ(full.size(), 7u);
  // The two rows of step 3 give way to one line, so the list is a line shorter and step 4 moves up
  // from row 11 to row 10.
  ASSERT_EQ(low.size(), 6u);
  EXPECT_EQ(low[4].text, " 3     (Low Power Radio - TX RF DRIVE LIMIT CAL not required)");
  EXPECT_EQ(full.back().row, 11);
  const struct {
    bool low_power;
    int step;
    std::vector<int> rows;
  } cases[] = {
      {false, 2, {8}}, {false, 3, {9, 10}}, {false, 4, {11}}, {true, 2, {8}}, {true, 4, {10}},
  };
  // Low power with step 3 has no case because that walk goes from 2 straight to 4.
  for (const auto& c : cases) {
    EXPECT_EQ(service::HighlightedRows(Procedure::kPowerAmplifier, c.low_power, c.step), c.rows)
        << c.low_power << " " << c.step;
  }
  const auto logic_low = service::ProcedureLines(Procedure::kLogicBoard, true);
  EXPECT_EQ(logic_low[9].text, " 9     (Low Power Radio - TX DRIVE LIMIT CAL not required)");
}

class BoardProcedureTest : public ServiceTest {
 protected:
  // The model is a parameter so that a derived fixture can run the same screens on another radio.
  explicit BoardProcedureTest(std::uint8_t model = kVhfModel) : ServiceTest(model) {}
  shell::KeyDone Run(Procedure p = Procedure::kLogicBoard) {
    return service::RunBoardProcedure(rs, service_radio, p, kMenuSet);
  }
  bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
  // Whether the line on body row `row` is drawn in the key-bar colours (black on light grey).
  bool Highlighted(int body_row) const {
    // One cell stands for the whole line: column 9, with body row 0 on screen row 6.
    const platform::Cell cell = screen.At(1 + 8, 6 + body_row);
    return platform::AttrForeground(cell.attr) == 0 && platform::AttrBackground(cell.attr) == 7;
  }
};

TEST_F(BoardProcedureTest, AKeyOutOfSequenceGivesMessage8AndOpensNothing) {
  keys.Then([&] {
    EXPECT_EQ(BodyRow(2), std::string(20, ' ') + "LOGIC or RF BOARD REPLACEMENT PROCEDURE");
    EXPECT_TRUE(Highlighted(6)) << "step 2 on row 6";
    EXPECT_FALSE(Highlighted(7));
    EXPECT_EQ(PromptLine(1), "Follow The Highlighted Instruction.");
  });
  // F3 is not due at step 2, so it beeps, explains itself on the status lines and leaves the
  // highlight on row 6.
  PressF(3);
  keys.Then([&] {
    EXPECT_EQ(StatusLine(1), "Replacement Procedures Must Be");
    EXPECT_EQ(StatusLine(2), " Performed In Sequence.");
    EXPECT_EQ(display.beeps(), 1);
    EXPECT_TRUE(Highlighted(6));
  });
  PressF(10);
  PressF(10);  // box 11: leave
  Run();
  // No frame at all: the procedure does not open a connection itself, and the refused key did not
  // open a screen that would.
  EXPECT_TRUE(radio->frames().empty());
}

TEST_F(BoardProcedureTest, LeavingEarlyAsksWithBox11) {
  PressF(10);
  keys.Then([&] { EXPECT_TRUE(Shows("Msg 11 line 1")); });
  PressF(2);  // stay
  keys.Then([&] {
    EXPECT_EQ(BodyRow(2), std::string(20, ' ') + "LOGIC or RF BOARD REPLACEMENT PROCEDURE");
  });
  keys.Press(platform::kKeyEsc);
  keys.Then([&] { EXPECT_TRUE(Shows("Msg 11 line 1")); });
  PressF(10);
  // F10 only confirmed the box; the result is decided by the key that asked to leave, here Esc.
  EXPECT_EQ(Run(), shell::KeyDone::kLeaveToMain) << "Esc leaves as Esc";
  EXPECT_EQ(rs.key_bar_set, kMenuSet);
}

TEST_F(BoardProcedureTest, AStepLeftWithoutProgrammingAdvancesAndSaysSo) {
  PressF(2);   // CRYSTAL DATA
  PressF(10);  // left without programming
  // The due step moves on although nothing was stored, so the status lines have to tell the user
  // that the values are missing.
  keys.Then([&] {
    EXPECT_EQ(StatusLine(1), "Step 2 Was Left Without Programming.");
    EXPECT_EQ(StatusLine(2), "Its Values Are Not In The Radio.");  // whole, within the area
    EXPECT_TRUE(Highlighted(7)) << "step 3 is due";
    EXPECT_FALSE(Highlighted(6));
  });
  PressF(10);
  PressF(10);
  Run();
}

class LowPowerProcedureTest : public BoardProcedureTest {
 protected:
  LowPowerProcedureTest() : BoardProcedureTest(15) {  // V67QRN5PB1_W, range 6
    // The model number is kept in two places, the screens' state and the service radio, and both
    // have to name the same radio.
    rs.model_number = service_radio.model_number = "V67QRN5PB1_W";
  }
};

TEST_F(LowPowerProcedureTest, ThePowerAmplifierGoesFromStep2ToTheEndWithBox19) {
  keys.Then([&] {
    EXPECT_EQ(BodyRow(9), std::string(7, ' ') +
                              " 3     (Low Power Radio - TX RF DRIVE LIMIT CAL not required)");
  });
  PressF(5);
  keys.Then([&] { EXPECT_TRUE(Shows("Msg 19 line 1")); });
  PressF(2);
  PressF(10);  // TX POWER CALIBRATION, left unchanged
  keys.Then([&] { EXPECT_TRUE(Shows("Msg 10 line 1")) << "the last step"; });
  PressF(2);
  keys.Then([&] { EXPECT_TRUE(Highlighted(10)); });
  PressF(10);  // at the end: no question
  // Were box 11 to come up after all, the script would have no key left to answer it and Run would
  // throw.
  Run(Procedure::kPowerAmplifier);
  EXPECT_FALSE(Shows("Msg 11 line 1"));
}

class CrystalDataTest : public ServiceTest {
 protected:
  explicit CrystalDataTest(std::uint8_t model = kUhfRange2Model) : ServiceTest(model) {}
  bool Run() {
    return service::EnterCrystalData(rs, service_radio, shell::keybar::service::kCalibration)
        .stored;
  }
  void TypeEntries(std::string_view a, std::string_view b, std::string_view n3, std::string_view n4,
                   std::string_view h, std::string_view v) {
    // The six entries go in the order of the arguments, and Enter closes one field before the next
    // is typed.
    for (std::string_view text : {a, b, n3, n4, h, v}) keys.Type(text).Press(kKeyEnter);
  }
};

TEST_F(CrystalDataTest, TheScreenFirstDrawsItsPicture) {
  keys.Then([&] { testing::ExpectBodyPicture(screen, "service", "crystal_data"); });
  PressF(10);
  EXPECT_FALSE(Run());
}

TEST_F(CrystalDataTest, TheUhfExampleWritesItsTuningBytesAndNothingElse) {
  keys.Then([&] {
    EXPECT_EQ(PromptLine(1), "Enter The Numbers Printed On The");
    EXPECT_EQ(PromptLine(2), "Reference Oscillator Crystal (Y151).");
  });
  TypeEntries("1234", "5678", "250", "3500", "-", "9.60");
  PressF(8);
  EXPECT_TRUE(Run());
  service::AlignmentBlock expected = TypicalBlock();
  // Offsets 21 to 24 are not listed, so they must keep their typical values. Because the rest of
  // the block is compared too, a stray write elsewhere fails the test.
  const std::pair<std::size_t, std::uint8_t> bytes[] = {
      {7, 0},   {8, 0},     {9, 0x5D},  {10, 0x70}, {11, 0xA4}, {12, 0},    {13, 0},    {14, 0},
      {15, 0},  {16, 0},    {17, 0x00}, {18, 0x06}, {19, 0xB7}, {20, 0x01}, {25, 3},    {26, 0x80},
      {27, 24}, {28, 0x33}, {29, 25},   {30, 105},  {31, 0x97}, {32, 0x00}, {33, 0x00},
  };
  for (const auto& [offset, value] : bytes) expected.at(offset) = value;
  expected.Seal();
  EXPECT_EQ(RadioBlock().bytes, expected.bytes);
  EXPECT_EQ(radio->frames().back().command(), link::kEndConnection);
}

TEST_F(CrystalDataTest, RefusedEntriesAndF8WithAFieldOutOfRange) {
  keys.Type("12A4").Press(kKeyEnter).Then([&] {
    EXPECT_EQ(display.beeps(), 1) << "a letter refuses the whole edit";
    EXPECT_EQ(BodyRow(7, 15, 18), "0000");
  });
  PressF(8);  // fields 6 and 7 still hold their zeros
  keys.Then([&] { EXPECT_TRUE(Screen().find("Msg 15 line 1") != std::string::npos); });
  PressF(2);
  // A single F10 leaves: the refused entry changed nothing, so there is no question to answer.
  PressF(10);
  EXPECT_FALSE(Run());
  EXPECT_EQ(RadioBlock().bytes, TypicalBlock().bytes);
}

class VhfCrystalDataTest : public CrystalDataTest {
 protected:
  VhfCrystalDataTest() : CrystalDataTest(kVhfModel) {}
};

TEST_F(VhfCrystalDataTest, ACrystalWhoseDReachesOneIsRefusedWithBox15) {
  // All six entries are typed here, so box 15 does not come from fields left at their starting
  // zeros, as it does in RefusedEntriesAndF8WithAFieldOutOfRange.
  TypeEntries("9999", "0000", "250", "2500", "-", "9.60");
  PressF(8);
  keys.Then([&] { EXPECT_TRUE(Screen().find("Msg 15 line 1") != std::string::npos); });
  PressF(2);
  PressF(10);
  EXPECT_FALSE(Run());
  // The refused F8 must not have written even a part of the block.
  EXPECT_EQ(RadioBlock().bytes, TypicalBlock().bytes);
}

}  // namespace
}  // namespace zn::testing
