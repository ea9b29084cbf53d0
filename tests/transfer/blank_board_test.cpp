// BLANK BOARD INITIALIZATION against a blank simulated radio: the pickers' lists, the serial
// number rules, the refusals of F8, and a successful F8 that writes the default codeplug of the
// chosen model, range and serial number with force.
#include "transfer/blank_board_init.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/frame/radio_command.h"
#include "transfer/blank_board_pickers.h"
#include "transfer/transfer_fixture.h"

namespace zn::transfer {
namespace {

using platform::FunctionKey;
using platform::kKeyDown;
using platform::kKeyEnter;
using platform::kKeyTab;
using platform::kKeyUp;

// Checks the picker functions on their own, then drives the whole blank-board screen with scripted
// keys. BlankBoardInit takes the keys while it runs, so a test queues its box answer, its keys and
// its Then checks first and calls Run last. A Then check sees the screen as the keys before it
// left it. Scripts that stay on the screen end with F10 to leave it, while a successful F8 closes
// it by itself.
constexpr shell::KeyBarSet kCallerSet{5};

TEST(BlankBoardPickersTest, ModelNumbersArePlainThenVariantInTableOrder) {
  const PickerList numbers = ModelNumberList("Corvanta");
  // The X numbers begin at index 20, right behind V98QRN5SC8_W at index 19.
  ASSERT_EQ(numbers.size(), 40u);
  EXPECT_EQ(numbers[0], "V24QRN5PB1_W");
  EXPECT_EQ(numbers[3], "V58QRN5PB1_W");
  EXPECT_EQ(numbers[8], "V58QRN5PB4_W");
  EXPECT_EQ(numbers[19], "V98QRN5SC8_W");
  EXPECT_EQ(numbers[20], "X24QRN5PB1_W");
  EXPECT_TRUE(ModelNumberList("Other").empty());
}

TEST(BlankBoardPickersTest, RangeTextsOfAModelNumber) {
  // The X57 row takes its expected list from V57QRN5PB1_W, so a variant must offer the ranges of
  // its plain model. An empty or incomplete model number gives an empty list, not a failure.
  const struct {
    std::string_view model;
    PickerList ranges;
  } cases[] = {
      {"V24QRN5PB4_W", {"29.7 - 36.0", "36.0 - 42.0", "42.0 - 50.0"}},
      {"V58QRN5PB4_W", {"403.0 - 430.0", "450.0 - 470.0"}},
      {"X57QRN5PB1_W", {RangeList("V57QRN5PB1_W")}},
      {"", {}},
      {"V99", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RangeList(c.model), c.ranges) << c.model;
}

TEST(BlankBoardPickersTest, StepsWrapAndAnEmptyListGivesNothing) {
  const PickerList list = {"A", "B", "C"};
  EXPECT_EQ(StepPicker(list, "A", true), "B");
  EXPECT_EQ(StepPicker(list, "C", true), "A");
  EXPECT_EQ(StepPicker(list, "A", false), "C");
  // A blank field matches no entry: a step forward then starts at the first entry and a step back
  // at the last.
  EXPECT_EQ(StepPicker(list, "    ", true), "A");
  EXPECT_EQ(StepPicker(list, "    ", false), "C");
  EXPECT_EQ(StepPicker({}, "A", true), std::nullopt);
  // The range text is looked up among the ranges of the given model only: "29.7 - 36.0" exists for
  // V24QRN5PB4_W but gives nothing here.
  EXPECT_EQ(ChosenRange("V58QRN5PB4_W", "450.0 - 470.0"), 8);
  EXPECT_EQ(ChosenRange("V58QRN5PB4_W", "29.7 - 36.0"), std::nullopt);
}

class BlankBoardTest : public testing::TransferTest {
 protected:
  BlankBoardTest() { Radio().memory() = sim::RadioMemory::Blank(); }
  bool Run() { return BlankBoardInit(rs, bus, image, kCallerSet).written; }
  // The value of the field on `body_row`, whose label is `label_length` long.
  std::string FieldValue(int body_row, int width) const {
    const int label_length = body_row == 5 ? 13 : body_row == 7 ? 15 : body_row == 9 ? 8 : 16;
    // The value begins right behind its label. For the range on row 9 that is 1 + 20 + 8 = 29, so
    // 13 characters fill columns 29 to 41; the serial number on row 11 begins at 37.
    const int first = 1 + 20 + label_length;
    return testing::BodyText(screen, body_row, first, first + width - 1);
  }
  // Box 18 answered, then model V58QRN5PB4_W (the ninth) and range 8 (the second) chosen.
  void ChooseUhfRange8() {
    AnswerBox("Msg 18 line 1", FunctionKey(2));
    keys.Press(kKeyTab);
    // Up steps forward, and the first press on the empty field takes index 0, so nine presses end
    // on index 8.
    for (int i = 0; i < 9; ++i) keys.Press(kKeyUp);
    // Two presses reach index 1, "450.0 - 470.0", and the last Tab moves on to the serial number
    // field.
    keys.Press(kKeyTab).Press(kKeyUp).Press(kKeyUp).Press(kKeyTab);
  }
};

TEST_F(BlankBoardTest, AnyAnswerButF2EndsBeforeAnythingIsWritten) {
  AnswerBox("Msg 18 line 1", FunctionKey(10));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(Radio().frames().empty());
  EXPECT_EQ(rs.key_bar_set, kCallerSet);
}

TEST_F(BlankBoardTest, TheSerialNumberRules) {
  // Each refused text breaks one rule: it starts with 775, has lower-case letters, has a hyphen,
  // or is nine characters long instead of ten.
  const struct {
    std::string typed;
    bool accepted;
  } cases[] = {
      {"776ABCDEFG", true},  {"7760123459", true},  {"775ABCDEFG", false},
      {"776abcdefg", false}, {"776ABC-EFG", false}, {"776ABCDEF", false},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so a serial number accepted earlier would still be here when a
    // refused one is checked.
    rs.radio_serial.clear();
    // The display goes on counting through all cases, so each one compares with the count at its
    // own start.
    const int beeps = display.beeps();
    AnswerBox("Msg 18 line 1", FunctionKey(2));
    keys.Press(kKeyTab).Press(kKeyTab).Press(kKeyTab).Type(c.typed).Press(kKeyEnter);
    keys.Then([&] {
      EXPECT_EQ(StatusLine(1), c.accepted ? "" : "Not A Valid Entry.") << c.typed;
      EXPECT_EQ(display.beeps() - beeps, c.accepted ? 0 : 1) << c.typed;
      EXPECT_EQ(rs.radio_serial, c.accepted ? c.typed : "") << c.typed;
    });
    keys.Press(FunctionKey(10));
    // The queued check refers to c and beeps of this pass, so the keys must be used up before the
    // loop goes on.
    Run();
  }
}

TEST_F(BlankBoardTest, ARangeListBeforeAModelNumberIsEmptyAndItsArrowsBeep) {
  AnswerBox("Msg 18 line 1", FunctionKey(2));
  keys.Press(kKeyTab).Press(kKeyTab).Press(kKeyUp).Press(kKeyDown).Then([&] {
    EXPECT_EQ(display.beeps(), 2);
    EXPECT_EQ(FieldValue(9, 13), std::string(13, ' '));
    EXPECT_EQ(FieldValue(11, 10), std::string(10, ' ')) << "no range added: no placeholder";
  });
  keys.Press(FunctionKey(10));
  Run();
}

TEST_F(BlankBoardTest, ChoosingAModelNumberEmptiesTheRangeAndTheRangeFieldStartsTheSerialAgain) {
  ChooseUhfRange8();
  keys.Then([&] {
    EXPECT_EQ(FieldValue(7, 12), "V58QRN5PB4_W");
    EXPECT_EQ(FieldValue(9, 13), "450.0 - 470.0");
    EXPECT_EQ(FieldValue(11, 10), "7760000000");
  });
  // Two steps back lead from the serial number over the range to the model number, where one Up
  // takes the next model. The typed serial number outlasts that change and gives way to the
  // placeholder at the Tab into the range field.
  keys.Type("776ABCDEFG").Press(platform::kKeyShiftTab).Press(platform::kKeyShiftTab);
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(FieldValue(7, 12), "V98QRN5PB4_W");
    EXPECT_EQ(FieldValue(9, 13), std::string(13, ' '));
    EXPECT_EQ(FieldValue(11, 10), "776ABCDEFG");
  });
  keys.Press(kKeyTab).Then([&] { EXPECT_EQ(FieldValue(11, 10), "7760000000"); });
  keys.Press(FunctionKey(10));
  Run();
}

TEST_F(BlankBoardTest, F8WithThePlaceholderSerialWritesNothing) {
  ChooseUhfRange8();
  keys.Press(FunctionKey(8)).Then([&] {
    EXPECT_EQ(StatusLine(1), "Invalid Serial Number.");
    EXPECT_EQ(display.beeps(), 1);
  });
  keys.Press(FunctionKey(10));
  EXPECT_FALSE(Run());
  EXPECT_EQ(FramesOf(link::kWriteMemory), 0);
}

TEST_F(BlankBoardTest, F8WithoutARangeBeepsAndWritesNothing) {
  AnswerBox("Msg 18 line 1", FunctionKey(2));
  // The serial number is a valid one, so the beep at F8 can't be blamed on it; the Tabs pass the
  // model and range fields without a choice.
  keys.Press(kKeyTab).Press(kKeyTab).Press(kKeyTab).Type("776ABCDEFG").Press(kKeyEnter);
  keys.Press(FunctionKey(8)).Then([&] { EXPECT_EQ(display.beeps(), 1); });
  keys.Press(FunctionKey(10));
  EXPECT_FALSE(Run());
  EXPECT_EQ(FramesOf(link::kWriteMemory), 0);
}

TEST_F(BlankBoardTest, ASuccessfulF8WritesTheDefaultCodeplugIn320BlocksAndCloses) {
  // The board still holds another radio's serial number: force overwrites it.
  for (std::size_t i = 0; i < 10; ++i) Radio().memory().Write(0xB613 + i, '9');
  ChooseUhfRange8();
  keys.Type("776E2E0001").Press(kKeyEnter).Press(FunctionKey(8));
  // The block line and the bar stand alone, as on the transfer screens, not between field rows.
  int progress_shown = 0;
  // Called for each screen shown while Run works; screens without the block line are passed over.
  display.on_present = [&](const platform::Screen& shown) {
    const std::string text = testing::ScreenText(shown);
    if (text.find("Programming Codeplug Block") == std::string::npos) return;
    ++progress_shown;
    EXPECT_EQ(text.find("Model Number >"), std::string::npos);
    EXPECT_EQ(text.find("Range >"), std::string::npos);
  };
  EXPECT_TRUE(Run());
  // Without this the checks in the callback could pass by never having been reached.
  EXPECT_GT(progress_shown, 0);
  EXPECT_EQ(FramesOf(link::kWriteMemory), 320);
  // The expected codeplug is built apart from the screen, from the same model, range and serial
  // number, and encoded because the comparison is on raw bytes.
  codeplug::CodeplugImage expected;
  ASSERT_EQ(codeplug::BuildDefaultCodeplug(expected, "V58QRN5PB4_W", 8, "776E2E0001"), 0);
  ASSERT_EQ(codeplug::EncodeCodeplug(expected), 0);
  EXPECT_EQ(testing::ImageBytes(Radio().memory().Image()), testing::ImageBytes(expected.raw));
  EXPECT_EQ(image.personality.serial_number, "776E2E0001");
  EXPECT_EQ(image.radio_wide.range_code, 8);
  EXPECT_EQ(rs.model_number, "V58QRN5PB4_W");
  EXPECT_EQ(rs.key_bar_set, kCallerSet);
}

}  // namespace
}  // namespace zn::transfer
