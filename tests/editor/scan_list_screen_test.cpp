/*
 * Runs the scan list screen on scripted keys and checks both what it draws and what it stores in
 * the codeplug image. A test sets up modes and lists, queues keys in `keys` with checks placed
 * between them by Then, queues F10 last, and only then calls Run. The checks therefore run inside
 * the screen's loop and see the state left by the keys queued before them, while expectations
 * after Run see the final state. Anything a queued check captures by reference has to live until
 * Run returns.
 */
#include "editor/scan_list_screen.h"

#include <gtest/gtest.h>

#include "codeplug/scan_list.h"
#include "editor_fixture.h"

namespace zn::editor {
namespace {

constexpr Place kModePlace{10, 24};
constexpr Place kListPlace{11, 24};
constexpr Place kSelectedPlace{10, 74};
constexpr Place kBlankListsPlace{11, 49};
constexpr Place kFirstBlankPlace{12, 49};
// Member e, from 1 to 8, stands on screen rows 13 to 20, so e = 0 would give the row of the
// NON-PRIORITY MODES heading.
constexpr Place MemberPlace(int e) {
  return {12 + e, 74};
}
constexpr int kOthersRow = 15;  // screen row of the first line of other modes

class ScanListScreenTest : public EditorTest {
 protected:
  // Starts with 20 modes and none on a list, so a test sees only the slaving it sets up itself.
  // Tests of the PRIORITY line rely on priority_mode as loaded unless they set it.
  ScanListScreenTest() {
    LoadCodeplug(kUhfAdvanced, 8, 20);
    image.radio_wide.non_priority_modes = 1;
    for (int m = 1; m <= 20; ++m) Unslave(m);
    rs.menu_id = shell::kChangeViewMenuId;
  }
  void Run(int mode = 1) { ScanListScreen(rs, image, mode, shell::KeyBarSet{7}); }

  // The pointer counts lists from 0, so list 3 is stored as 2. The op_select_scan flag has to be
  // set as well, since the pointer alone does not put a mode on a list.
  void Slave(int mode, int list) {
    image.personality.mode(mode).op_select_scan = 1;
    image.radio_wide.aux(mode).scan_pointer = static_cast<std::uint16_t>(list - 1);
  }
  // A pointer of 0 is also what list 1 stores, so it is the cleared flag that marks the mode as
  // having no list.
  void Unslave(int mode) {
    image.personality.mode(mode).op_select_scan = 0;
    image.radio_wide.aux(mode).scan_pointer = 0;
  }
  // Takes the list number as the screen shows it, from 1. A 0 would turn into a huge index in the
  // conversion to size_t.
  codeplug::ScanList& List(int l) {
    return image.radio_wide.scan_lists[static_cast<std::size_t>(l - 1)];
  }
  // From LIST # to member e.
  void ToMember(int e) {
    // Home makes the count independent of where the cursor was. The mode must be on a list,
    // because without one Tab never gets to the members.
    keys.Press(kKeyHome);
    for (int i = 0; i < e; ++i) keys.Press(kKeyTab);
  }
  // Numbers below 10 are passed with a leading blank so that both columns of the field are typed
  // over. An accepted entry moves the cursor on to the next field, a refused one leaves it in
  // place.
  void Retype(std::string_view text) { keys.Type(text).Press(kKeyEnter); }
  // The other modes' area, body columns 3 to 51 of body rows 9 to 15.
  std::string Others(int line) const { return Trimmed(kOthersRow + line, 4, 52); }
};

TEST_F(ScanListScreenTest, ShowsTheModeItsListAndTheMembers) {
  Slave(1, 3);
  Slave(4, 3);
  // The gap at member 2 is deliberate: an empty entry shows as blanks, and member 3 keeps its own
  // row instead of moving up.
  List(3) = {2, 0, 7, 0, 0, 0, 0, 20};
  keys.Then([&] {
    EXPECT_EQ(Trimmed(8, 31, 51), "MODE SLAVED SCAN LIST");
    EXPECT_EQ(Row(10, 4, 25), "MODE.................1");
    EXPECT_EQ(Row(11, 4, 23), "LIST # (0=Disable)..");
    EXPECT_EQ(Value(kListPlace, 2), " 3");
    EXPECT_EQ(Row(12, 56, 74), "NON-PRIORITY MODES:");
    EXPECT_EQ(Row(14, 4, 33), "OTHER MODE(S) USING THIS LIST:");
    EXPECT_EQ(Others(0), " 4");
    EXPECT_EQ(Value(kSelectedPlace, 2), " 1");
    EXPECT_EQ(Row(11, 56, 75), "PRIORITY......Op Sel") << "PRIORITY MODE is Op Select";
    // Only list 3 has members, so 31 of the 32 counted lists are blank and the first of them is
    // list 1.
    EXPECT_EQ(Value(kBlankListsPlace, 2), "31");
    EXPECT_EQ(Value(kFirstBlankPlace, 2), " 1");
    EXPECT_EQ(Row(13, 58, 75), "MEMBER 1.........2");
    EXPECT_EQ(Value(MemberPlace(2), 2), "  ");
    EXPECT_EQ(Value(MemberPlace(3), 2), " 7");
    EXPECT_EQ(Value(MemberPlace(8), 2), "20");
    EXPECT_EQ(Editing(), kListPlace);
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

TEST_F(ScanListScreenTest, PriorityShowsTheModeUnderSelMode) {
  image.radio_wide.priority_mode = 1;
  Slave(5, 1);
  keys.Then([&] { EXPECT_EQ(Row(11, 56, 75), "PRIORITY...........5"); });
  PressF(10);
  Run(5);
}

TEST_F(ScanListScreenTest, ListNumberSlavesTheModeOrTakesItOut) {
  List(5) = {1, 2, 0, 0, 0, 0, 0, 0};
  keys.Then([&] { EXPECT_EQ(Value(kListPlace, 2), " 0"); });
  Retype(" 5");
  keys.Then([&] {
    EXPECT_EQ(image.radio_wide.aux(3).scan_pointer, 4);
    EXPECT_EQ(image.personality.mode(3).op_select_scan, 1);
    EXPECT_EQ(Value(kSelectedPlace, 2), " 3");
    EXPECT_EQ(Value(MemberPlace(2), 2), " 2");
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  });
  // The accepted entry moved the cursor off LIST #, so Home brings it back before the 0 is typed.
  keys.Press(kKeyHome);
  Retype(" 0");
  keys.Then([&] {
    EXPECT_EQ(image.radio_wide.aux(3).scan_pointer, 4) << "the pointer is kept";
    EXPECT_EQ(image.personality.mode(3).op_select_scan, 0);
    EXPECT_EQ(Value(kListPlace, 2), " 0");
    EXPECT_EQ(Value(kSelectedPlace, 2), "  ");
    for (int e = 1; e <= 8; ++e) EXPECT_EQ(Value(MemberPlace(e), 2), "  ") << e;
    EXPECT_EQ(Others(0), "None.");
  });
  // With no list the members cannot be reached: Tab goes round to LIST # again.
  keys.Press(kKeyTab).Then([&] { EXPECT_EQ(Editing(), kListPlace); });
  PressF(10);
  Run(3);
}

TEST_F(ScanListScreenTest, EntriesOutOfRangeAreRefusedAndStoreNothing) {
  Slave(2, 4);
  List(4) = {9, 9, 9, 9, 9, 9, 9, 9};
  // The numbers sit just outside the ranges where it matters: 33 is one above the last list that
  // can be chosen, although the image holds 34, and 21 is one above the last mode.
  const struct {
    int field;  // 0 LIST #, e for member e
    std::string typed;
  } cases[] = {
      {0, "33"}, {0, "-1"}, {0, "X"}, {1, "21"}, {1, "-3"}, {8, "1A"}, {8, "99"},
  };
  int refusals = 0;
  for (const auto& c : cases) {
    ToMember(c.field);
    Retype(c.typed);
    // n is captured by value when the check is queued. By the time the checks run, refusals has
    // already reached its final 7, so a reference would make the first six comparisons fail.
    keys.Then([&, n = ++refusals] {
      EXPECT_EQ(StatusLine(1), "Not A Valid Entry.") << c.typed;
      EXPECT_EQ(display.beeps(), n) << c.typed;
      EXPECT_EQ(image.radio_wide.aux(2).scan_pointer, 3);
      EXPECT_EQ(List(4), (codeplug::ScanList{9, 9, 9, 9, 9, 9, 9, 9})) << c.typed;
      EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged) << c.typed;
    });
  }
  PressF(10);
  Run(2);
}

TEST_F(ScanListScreenTest, MembersTakeAnyModeAndZeroOrBlankEmptiesThem) {
  Slave(2, 4);
  List(4) = {9, 9, 9, 0, 0, 0, 0, 0};
  ToMember(1);
  Retype(" 0");
  keys.Then([&] {
    EXPECT_EQ(List(4)[0], 0);
    EXPECT_EQ(Value(MemberPlace(1), 2), "  ");
    EXPECT_EQ(Editing(), MemberPlace(2));
  });
  Retype("  ");
  keys.Then([&] { EXPECT_EQ(List(4)[1], 0); });
  Retype("20");  // the last mode; the same mode may stand in several entries
  keys.Then([&] { EXPECT_EQ(List(4)[2], 20); });
  // Mode 2 is the mode the screen was opened on, and it may be a member of its own list.
  Retype(" 2");
  keys.Then([&] {
    EXPECT_EQ(List(4), (codeplug::ScanList{0, 0, 20, 2, 0, 0, 0, 0}));
    EXPECT_EQ(Value(MemberPlace(4), 2), " 2");
  });
  PressF(10);
  Run(2);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
}

TEST_F(ScanListScreenTest, BlankListsCountOnlyListsOneTo32) {
  const struct {
    std::string name;
    std::vector<int> filled;
    std::string count;
    std::string first;
  } cases[] = {
      {"all empty", {}, "32", " 1"},         {"lists 33 and 34 never count", {33, 34}, "32", " 1"},
      {"list 1 filled", {1}, "31", " 2"},    {"only list 32 empty", {}, " 1", "32"},
      {"every list filled", {}, " 0", " 0"},
  };
  for (const auto& c : cases) {
    for (auto& list : image.radio_wide.scan_lists) list.fill(0);
    // Filling only the last entry shows that a single member anywhere stops a list from counting
    // as blank.
    for (int l : c.filled) List(l)[7] = 1;
    // This case and the next are recognised by their name, so renaming one in the table without
    // changing the comparison here would leave its lists empty.
    if (c.name == "only list 32 empty") {
      for (int l = 1; l <= 31; ++l) List(l)[0] = 1;
    }
    if (c.name == "every list filled") {
      for (int l = 1; l <= 32; ++l) List(l)[3] = 2;
    }
    keys.Then([&] {
      EXPECT_EQ(Value(kBlankListsPlace, 2), c.count) << c.name;
      EXPECT_EQ(Value(kFirstBlankPlace, 2), c.first) << c.name;
    });
    PressF(10);
    // The screen runs once per case, inside the loop, because the next pass clears and refills the
    // lists.
    Run();
  }
}

TEST_F(ScanListScreenTest, OtherModesOfTheListAndNoStaleNumbers) {
  // Modes 2 to 20 share list 1 with mode 1: 19 numbers, 16 on the first row.
  for (int m = 1; m <= 20; ++m) Slave(m, 1);
  // Moving modes 2 and 3 to list 7 leaves 17 others beside mode 1: 4 to 19 fill the first row with
  // 16 numbers and 20 goes to the second.
  Slave(2, 7);
  Slave(3, 7);
  keys.Then([&] {
    EXPECT_EQ(Others(0), " 4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19");
    EXPECT_EQ(Row(kOthersRow, 4, 5), " 4") << "from column 3";
    EXPECT_EQ(Others(1), "20");
  });
  PressF(4);
  keys.Then([&] {
    EXPECT_EQ(Value(kModePlace, 2), " 2");
    EXPECT_EQ(Others(0), " 3");
    // The page for mode 1 had written 20 on the second row, so that row must be cleared when the
    // new page has fewer numbers.
    for (int line = 1; line <= 6; ++line) EXPECT_EQ(Others(line), "") << line;
    EXPECT_EQ(Editing(), kListPlace);
  });
  PressF(4);
  keys.Then([&] { EXPECT_EQ(Others(0), " 2"); });
  PressF(4);
  keys.Then([&] {
    EXPECT_EQ(Others(0), " 1  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19");
    EXPECT_EQ(Others(1), "20");
  });
  PressF(10);
  Run();
}

TEST_F(ScanListScreenTest, PreviousNextAndGotoMode) {
  // F3 steps back and F4 forward, and both wrap: 1 goes to 20 and 20 to 1.
  PressF(3);
  keys.Then([&] { EXPECT_EQ(Value(kModePlace, 2), "20") << "before mode 1, the last"; });
  PressF(4);
  keys.Then([&] { EXPECT_EQ(Value(kModePlace, 2), " 1"); });
  PressF(2);
  keys.Then([&] {
    EXPECT_EQ(Editing(), kModePlace);
    EXPECT_EQ(PromptLine(1), "Enter Value.");
  });
  Retype("21");
  keys.Then([&] {
    EXPECT_EQ(StatusLine(1), "Not A Valid Entry.");
    EXPECT_EQ(Editing(), kModePlace);
  });
  // No second F2 is needed, as the refused 21 left the cursor in the MODE field.
  Retype("12");
  keys.Then([&] {
    EXPECT_EQ(Value(kModePlace, 2), "12");
    EXPECT_EQ(Editing(), kListPlace);
  });
  PressF(2);
  Retype("  ");  // two blanks stay on the mode shown
  keys.Then([&] {
    EXPECT_EQ(Value(kModePlace, 2), "12");
    EXPECT_EQ(Editing(), kListPlace);
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_EQ(display.beeps(), 1);
}

TEST_F(ScanListScreenTest, F7AndTheArrowsOnlyBeep) {
  Slave(1, 2);
  List(2)[0] = 5;
  PressF(7);
  keys.Then([&] {
    EXPECT_EQ(display.beeps(), 1);
    EXPECT_EQ(StatusLine(1), "");
  });
  keys.Press(kKeyUp).Press(kKeyDown);
  ToMember(1);
  keys.Press(kKeyUp).Then([&] {
    // One beep came from F7, two from the arrows on LIST # and one from Up on member 1.
    EXPECT_EQ(display.beeps(), 4);
    EXPECT_EQ(List(2)[0], 5);
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

// What the screens leave in the records is what the image holds: each entry the mode number
// minus 1, 0xFF for an empty one, and a decode gives the same records back.
TEST_F(ScanListScreenTest, EditedListsSurviveEncodeAndDecode) {
  Slave(1, 1);
  List(1) = {1, 0, 0, 0, 0, 0, 0, 0};
  // Enter on LIST # moves to member 1, so the three entries that follow land in members 1, 2 and
  // 3.
  keys.Type(" 3").Press(kKeyEnter);  // mode 2 on list 3
  Retype(" 2");
  Retype(" 1");
  Retype("20");
  PressF(10);
  Run(2);
  EXPECT_EQ(List(3), (codeplug::ScanList{2, 1, 20, 0, 0, 0, 0, 0}));
  // Both records are copied before the encode and decode, since the decode fills the image again
  // and the edited values would otherwise be gone.
  const codeplug::PersonalityRecord personality = image.personality;
  const codeplug::RadioWideRecord radio_wide = image.radio_wide;
  codeplug::BlankRawImage(image.raw);
  ASSERT_EQ(codeplug::EncodeCodeplug(image), 0);
  // Eight bytes per list, both numbers from 1: list 3, member 2 is 8 * 2 + 1 = 17 bytes past the
  // offset.
  const auto entry = [&](int list, int e) {
    return image
        .raw[static_cast<std::size_t>(codeplug::kScanEntriesOffset + 8 * (list - 1) + (e - 1))];
  };
  EXPECT_EQ(entry(3, 1), 0x01);
  EXPECT_EQ(entry(3, 2), 0x00);
  EXPECT_EQ(entry(3, 3), 0x13);
  EXPECT_EQ(entry(3, 4), 0xFF);
  EXPECT_EQ(entry(1, 1), 0x00);
  EXPECT_EQ(entry(34, 8), 0xFF);
  ASSERT_EQ(codeplug::DecodeCodeplug(image).code, 0);
  EXPECT_EQ(image.radio_wide.scan_lists, radio_wide.scan_lists);
  EXPECT_EQ(image.radio_wide.aux(2), radio_wide.aux(2));
  EXPECT_EQ(image.personality.mode(2), personality.mode(2));
  EXPECT_EQ(image.radio_wide, radio_wide);
  EXPECT_EQ(image.personality, personality);
}

}  // namespace
}  // namespace zn::editor
