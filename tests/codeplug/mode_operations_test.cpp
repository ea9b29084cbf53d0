/*
 * Checks the operations that delete, add, move and copy modes in a codeplug: after each, the mode
 * order, both mode counts, scan list 1, the home mode and the data mode must still agree. Images
 * come from the seeded random generator and get a mark in each mode, so a result reads back as a
 * list of old mode numbers. Further tests cover refusals, the model's mode limit, and the
 * functions that tell which operations and questions to offer.
 */
#include "codeplug/mode_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codeplug/random_codeplug.h"

namespace zn::codeplug {
namespace {

constexpr int kClass1Code = 81;  // mode limit 99, one mode slot
constexpr int kClass0Code = 1;   // mode limit 16
constexpr int kClass2Code = 121;

// A codeplug of `modes` modes, each marked with its own number in the aux's carried value A and
// its first per-mode scan word; list 1 is (2, 3, 5), the other lists are empty.
CodeplugImage FiveModes(int home, int data, int code = kClass1Code, int modes = 5,
                        SignallingType type = SignallingType::kPulseCode) {
  testing::RandomCodeplug random(7);
  CodeplugImage image = random.Make(code, type, modes);
  for (int m = 1; m <= modes; ++m) {
    image.radio_wide.aux(m).carried_value_a = static_cast<std::uint16_t>(m);
    // 100 + m is never 0, so a first scan word of 0 can only mean that an operation cleared it.
    image.personality.mode(m).scan_words.fill(static_cast<std::uint16_t>(100 + m));
  }
  // The generator fills the lists at random, so they must be emptied before list 1 gets its known
  // entries.
  for (ScanList& list : image.radio_wide.scan_lists) list.fill(0);
  image.radio_wide.scan_lists[0] = {2, 3, 5, 0, 0, 0, 0, 0};
  // The home mode is stored counting from 0 and the data mode from 1: FiveModes(5, 4) stores 4 in
  // both.
  image.radio_wide.home_mode = static_cast<std::uint16_t>(home - 1);
  image.radio_wide.pulse_code.data_mode = static_cast<std::uint16_t>(data);
  return image;
}

// Which old mode each position holds: n is old mode n as it was, -n a copy of it with its scan
// words cleared.
std::vector<int> Marks(const CodeplugImage& image) {
  std::vector<int> marks;
  for (int m = 1; m <= ModeCount(image); ++m) {
    const int mark = image.radio_wide.aux(m).carried_value_a;
    // Looks at the first scan word alone; CopiedModesCarryRecordAndAux compares the whole record.
    const bool cleared = image.personality.mode(m).scan_words[0] == 0;
    marks.push_back(cleared ? -mark : mark);
  }
  return marks;
}

// home, data, new_home and new_data all count from 1, marks is in the notation of Marks, and
// resets tells which of the two references lost its mode.
struct OperationCase {
  std::string name;
  int home;
  int data;
  std::function<ModeOperationOutcome(CodeplugImage&)> operation;
  std::vector<int> marks;
  ScanList list1;
  int new_home;
  int new_data;
  ModeResets resets;
};

// A reference follows its mode to the new position. When the mode is deleted or moved, its list
// entry is dropped, and a home or data mode that pointed at it falls back to the first of the
// modes left, with its reset flag set.
TEST(ModeOperationsTest, OperationsKeepEveryReferenceInStep) {
  // The move rows read as a delete followed by an insert. Mode 2 after mode 4: list (2, 3, 5)
  // loses 2, entry 3 becomes 2, and 5 goes to 4 and back to 5, giving (2, 5). Mode 5 to the front:
  // the home mode falls back to mode 1, which the insert then pushes to position 2. For the same
  // reason a move onto the mode's own place still drops its list entry and resets the data mode.
  const std::vector<OperationCase> cases = {
      {"delete mode 3 of 5",
       5,
       4,
       [](CodeplugImage& i) { return RemoveMode(i, 3); },
       {1, 2, 4, 5},
       {2, 4, 0, 0, 0, 0, 0, 0},
       4,
       3,
       {}},
      {"delete the home and data mode",
       3,
       3,
       [](CodeplugImage& i) { return RemoveMode(i, 3); },
       {1, 2, 4, 5},
       {2, 4, 0, 0, 0, 0, 0, 0},
       1,
       1,
       {true, true}},
      {"delete mode 1",
       2,
       1,
       [](CodeplugImage& i) { return RemoveMode(i, 1); },
       {2, 3, 4, 5},
       {1, 2, 4, 0, 0, 0, 0, 0},
       1,
       1,
       {false, true}},
      {"two copies of mode 1 after mode 3",
       4,
       5,
       [](CodeplugImage& i) { return AddModes(i, 3, 1, 2); },
       {1, 2, 3, -1, -1, 4, 5},
       {2, 3, 7, 0, 0, 0, 0, 0},
       6,
       7,
       {}},
      {"copies of a mode that moves up",
       1,
       2,
       [](CodeplugImage& i) { return AddModes(i, 1, 4, 2); },
       {1, -4, -4, 2, 3, 4, 5},
       {4, 5, 7, 0, 0, 0, 0, 0},
       1,
       4,
       {}},
      {"add after the last mode appends",
       5,
       5,
       [](CodeplugImage& i) { return AddModes(i, 5, 2, 3); },
       {1, 2, 3, 4, 5, -2, -2, -2},
       {2, 3, 5, 0, 0, 0, 0, 0},
       5,
       5,
       {}},
      {"move mode 2 after mode 4",
       5,
       4,
       [](CodeplugImage& i) { return MoveMode(i, 2, 4); },
       {1, 3, 4, 2, 5},
       {2, 5, 0, 0, 0, 0, 0, 0},
       5,
       3,
       {}},
      {"move the home mode to the end",
       2,
       1,
       [](CodeplugImage& i) { return MoveMode(i, 2, 5); },
       {1, 3, 4, 5, 2},
       {2, 4, 0, 0, 0, 0, 0, 0},
       1,
       1,
       {true, false}},
      {"move mode 5 to the front",
       5,
       3,
       [](CodeplugImage& i) { return MoveMode(i, 5, 0); },
       {5, 1, 2, 3, 4},
       {3, 4, 0, 0, 0, 0, 0, 0},
       2,
       4,
       {true, false}},
      {"move a mode onto its own place",
       4,
       3,
       [](CodeplugImage& i) { return MoveMode(i, 3, 2); },
       {1, 2, 3, 4, 5},
       {2, 5, 0, 0, 0, 0, 0, 0},
       4,
       1,
       {false, true}},
      {"copy mode 2 to mode 4",
       4,
       2,
       [](CodeplugImage& i) { return CopyMode(i, 2, 4); },
       {1, 2, 3, -2, 5},
       {2, 3, 5, 0, 0, 0, 0, 0},
       4,
       2,
       {}},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    CodeplugImage image = FiveModes(c.home, c.data);
    const ModeOperationOutcome outcome = c.operation(image);
    EXPECT_EQ(outcome.result, ModeOperationResult::kDone);
    EXPECT_EQ(Marks(image), c.marks);
    // Both counts must follow the number of modes: two copies added to five modes give 7 in each.
    EXPECT_EQ(image.personality.defined_modes, static_cast<int>(c.marks.size()));
    EXPECT_EQ(image.personality.decoded_modes, static_cast<int>(c.marks.size()));
    EXPECT_EQ(image.radio_wide.scan_lists[0], c.list1);
    EXPECT_EQ(image.radio_wide.home_mode + 1, c.new_home);
    EXPECT_EQ(image.radio_wide.pulse_code.data_mode, c.new_data);
    EXPECT_EQ(outcome.resets.home_mode, c.resets.home_mode);
    EXPECT_EQ(outcome.resets.data_mode, c.resets.data_mode);
  }
}

TEST(ModeOperationsTest, CopiedModesCarryRecordAndAux) {
  CodeplugImage image = FiveModes(1, 1);
  // Copied by value before the call, because AddModes changes the image that mode(2) and aux(2)
  // belong to.
  const ModeRecord source = image.personality.mode(2);
  const ModeAux source_aux = image.radio_wide.aux(2);
  // The copy goes in after mode 3 and so lands at 4; mode 2 lies before that point and keeps its
  // number.
  ASSERT_EQ(AddModes(image, 3, 2, 1).result, ModeOperationResult::kDone);
  ModeRecord expected = source;
  expected.scan_words.fill(0);
  EXPECT_EQ(image.personality.mode(4), expected);
  EXPECT_EQ(image.radio_wide.aux(4), source_aux);
  EXPECT_EQ(image.personality.mode(2), source);  // the source keeps its scan words
}

struct RefusalCase {
  std::string name;
  int code;
  int modes;
  std::function<ModeOperationOutcome(CodeplugImage&)> operation;
  ModeOperationResult result;
};

TEST(ModeOperationsTest, RefusalsChangeNothing) {
  using R = ModeOperationResult;
  // With no modes the answer is kNoModes, although a mode number such as 1 is then also beyond the
  // count. The limit rows overshoot by one: 15 + 2 = 17 against 16, and 98 + 2 = 100 against 99.
  const std::vector<RefusalCase> cases = {
      {"add with no mode", kClass1Code, 0, [](CodeplugImage& i) { return AddModes(i, 0, 1, 1); },
       R::kNoModes},
      {"copy with no mode", kClass1Code, 0, [](CodeplugImage& i) { return CopyMode(i, 1, 2); },
       R::kNoModes},
      {"delete with no mode", kClass1Code, 0, [](CodeplugImage& i) { return RemoveMode(i, 1); },
       R::kNoModes},
      {"move with no mode", kClass1Code, 0, [](CodeplugImage& i) { return MoveMode(i, 1, 1); },
       R::kNoModes},
      {"delete mode 0", kClass1Code, 5, [](CodeplugImage& i) { return RemoveMode(i, 0); },
       R::kBadModeNumber},
      {"delete above the count", kClass1Code, 5, [](CodeplugImage& i) { return RemoveMode(i, 6); },
       R::kBadModeNumber},
      {"copy to itself", kClass1Code, 5, [](CodeplugImage& i) { return CopyMode(i, 3, 3); },
       R::kBadModeNumber},
      {"copy from above the count", kClass1Code, 5,
       [](CodeplugImage& i) { return CopyMode(i, 6, 1); }, R::kBadModeNumber},
      {"add after a mode beyond the count", kClass1Code, 5,
       [](CodeplugImage& i) { return AddModes(i, 6, 1, 1); }, R::kBadModeNumber},
      {"add no modes", kClass1Code, 5, [](CodeplugImage& i) { return AddModes(i, 5, 1, 0); },
       R::kBadAddCount},
      {"move after a mode beyond the count", kClass1Code, 5,
       [](CodeplugImage& i) { return MoveMode(i, 1, 6); }, R::kBadModeNumber},
      {"delete the one mode", kClass1Code, 1, [](CodeplugImage& i) { return RemoveMode(i, 1); },
       R::kOnlyMode},
      {"add beyond the model's limit", kClass0Code, 15,
       [](CodeplugImage& i) { return AddModes(i, 15, 1, 2); }, R::kLimitReached},
      {"add beyond 99", kClass1Code, 98, [](CodeplugImage& i) { return AddModes(i, 1, 1, 2); },
       R::kLimitReached},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RandomCodeplug random(11);
    CodeplugImage image = random.Make(c.code, SignallingType::kPulseCode, c.modes);
    // Make takes a count of 0 as a wish for a random one, so the no-mode rows need both counts set
    // here.
    image.personality.defined_modes = image.personality.decoded_modes = c.modes;
    const CodeplugImage before = image;
    EXPECT_EQ(c.operation(image).result, c.result);
    EXPECT_EQ(image.personality, before.personality);
    EXPECT_EQ(image.radio_wide, before.radio_wide);
  }
}

// 15 + 1 = 16 fills the limit and must pass; from there even one more mode is refused.
TEST(ModeOperationsTest, AddFillsTheModelLimitExactly) {
  CodeplugImage image = FiveModes(1, 1, kClass0Code, 15);
  EXPECT_TRUE(AddOffered(image));
  EXPECT_TRUE(AddFits(image, 1));
  EXPECT_FALSE(AddFits(image, 2));
  ASSERT_EQ(AddModes(image, 15, 1, 1).result, ModeOperationResult::kDone);
  EXPECT_EQ(ModeCount(image), 16);
  EXPECT_FALSE(AddOffered(image));
  EXPECT_FALSE(AddFits(image, 1));
  EXPECT_EQ(AddModes(image, 1, 1, 1).result, ModeOperationResult::kLimitReached);
}

TEST(ModeOperationsTest, OfferedOperationsAndQuestions) {
  // Deleting the only mode is not offered, in step with RemoveMode answering kOnlyMode; adding
  // still is.
  CodeplugImage one = FiveModes(1, 1, kClass1Code, 1);
  EXPECT_FALSE(DeleteOffered(one));
  EXPECT_TRUE(AddOffered(one));
  CodeplugImage none = FiveModes(1, 1, kClass1Code, 1);
  none.personality.defined_modes = none.personality.decoded_modes = 0;
  EXPECT_FALSE(DeleteOffered(none));
  EXPECT_FALSE(AddOffered(none));

  struct Case {
    int code;
    SignallingType type;
    int m;
    bool data_mode;
    bool home_mode;
  };
  // Home is mode 2 and data is mode 3. Deleting mode 3 raises the data question with pulse code
  // signalling but not with DTMF, and deleting mode 2 raises the home question for code 121 but
  // not for code 81. Mode 4 is neither, so it raises none.
  const Case cases[] = {
      {kClass1Code, SignallingType::kPulseCode, 3, true, false},
      {kClass1Code, SignallingType::kDtmf, 3, false, false},
      {kClass2Code, SignallingType::kNone, 2, false, true},
      {kClass1Code, SignallingType::kNone, 2, false, false},
      {kClass2Code, SignallingType::kPulseCode, 4, false, false},
  };
  for (const Case& c : cases) {
    const CodeplugImage image = FiveModes(2, 3, c.code, 5, c.type);
    const DeleteQuestions q = QuestionsBeforeDelete(image, c.m);
    EXPECT_EQ(q.data_mode, c.data_mode) << c.code << " " << c.m;
    EXPECT_EQ(q.home_mode, c.home_mode) << c.code << " " << c.m;
  }

  // The question comes when the display option is on and the new total passes 32: 30 + 2 = 32 does
  // not ask, 30 + 3 = 33 does.
  CodeplugImage display = FiveModes(1, 1, kClass1Code, 30);
  display.radio_wide.zone_mode_display = 1;
  EXPECT_FALSE(AddAsksZoneModeDisplay(display, 2));
  EXPECT_TRUE(AddAsksZoneModeDisplay(display, 3));
  display.radio_wide.zone_mode_display = 0;
  EXPECT_FALSE(AddAsksZoneModeDisplay(display, 3));
}

}  // namespace
}  // namespace zn::codeplug
