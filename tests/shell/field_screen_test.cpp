// The field-screen engine over a small screen of its own: two numbers, a view-only line and a
// choice that shows or hides the second number.
#include "shell/field_screen.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::CharKey;
using platform::FunctionKey;
using platform::kKeyDown;
using platform::kKeyEnter;
using platform::kKeyHome;
using platform::kKeyShiftTab;
using platform::kKeyTab;
using platform::kKeyUp;

// The checks write this record, and the fills and access rules read it. CountF7 and
// NoteCurrentField both keep their tally in f7_presses, as a handler reaches the record through
// s.ctx().
struct Record {
  int first = 10;
  int second = 20;
  bool second_shown = true;
  int f7_presses = 0;
};

// The ids double as row numbers counted from 1, so their order here must be the order of the rows
// in kFields; a screen over a table that breaks this dies in its constructor.
enum : int { kFirst = 1, kHeading = 2, kShowSecond = 3, kSecond = 4, kGoto = 5 };

// Pads to two characters: 7 gives " 7" and 50 gives "50". Below zero the result is three long: -1
// gives " -1", which Number turns down because of the sign.
std::string Two(int v) {
  return (v < 10 ? " " : "") + std::to_string(v);
}

// Reads 0 to 99 with blanks allowed on either side: " 7" gives 7, while "", "  " and "-1" give
// nullopt. The limit of two digits also keeps v far from overflow.
std::optional<int> Number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || text.size() > 2) return std::nullopt;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Takes 0 to 50. "99" parses but is over the limit, and the refusal comes before the write, so the
// old value stays. The accepted text is formatted anew: "07" is stored as 7 and handed back as "
// 7".
Checked CheckFirst(Record& r, std::string_view text) {
  const auto v = Number(text);
  if (!v || *v > 50) return Refused();
  r.first = *v;
  return Accepted(Two(*v));
}
// Counts from the text in the field and writes nothing itself; the field's check stores the
// stepped text. At 49 Up gives "50"; at 50 Up gives the same text again with box 9, so a step
// cannot go from 50 to 51.
Stepped StepFirst(const Record&, std::string_view text, bool up) {
  const auto v = Number(text);
  if (!v) return {};
  if (up && *v == 50) return {.text = std::string(text), .box = Box{9}};
  return {Two(up ? *v + 1 : *v - 1)};
}
// Showing or hiding SECOND changes more than this field, so the result asks for a refill. Anything
// but a capital Y or N is refused before the flag is touched.
Checked CheckShow(Record& r, std::string_view text) {
  if (text != "Y" && text != "N") return Refused();
  r.second_shown = text == "Y";
  return Refilled();
}
// Has no limit beyond Number's 0 to 99 and, unlike CheckFirst, hands back no text of its own.
Checked CheckSecond(Record& r, std::string_view text) {
  const auto v = Number(text);
  if (!v) return Refused();
  r.second = *v;
  return Accepted();
}
// A GOTO field: it stores nothing and sends the cursor to the first field.
Checked CheckGoto(Record&, std::string_view) {
  return Moved(kFirst);
}

// Derives the help topic from the row: row 5 gets topic 105. The labels of the fields with a value
// are ten characters long, so from column 3 their values start at column 13, where Value looks.
FieldDescriptor Look(std::string label, int row, int access = kFieldEditable) {
  return {.label = std::move(label),
          .column = 3,
          .row = row,
          .access = access,
          .typing = true,
          .prompt = prompt::kArrowsToEnable,
          .help_topic = Topic{100 + row}};
}

// HEADING needs no fill or check because the cursor passes over it, and SHOW has no step, which
// the arrow test relies on. GOTO sets check_unchanged so that its check runs even when Tab leaves
// the field with nothing typed.
const std::array<FieldRow<Record>, 5> kFields = {{
    {.id = kFirst,
     .look = Look("FIRST.....", 5),
     .fill = [](const Record& r) { return Two(r.first); },
     .check = CheckFirst,
     .step = StepFirst},
    {.id = kHeading, .look = Look("HEADING", 6, kFieldShown)},
    {.id = kShowSecond,
     .look = Look("SHOW......", 7),
     .fill = [](const Record& r) { return std::string(r.second_shown ? "Y" : "N"); },
     .check = CheckShow},
    {.id = kSecond,
     .look = Look("SECOND....", 8),
     .fill = [](const Record& r) { return Two(r.second); },
     .access = [](const Record& r) -> int {
       // The answer comes from the record when asked, so an N stored by CheckShow hides SECOND
       // without any change to this table.
       return r.second_shown ? kFieldEditable : kFieldHidden;
     },
     .check = CheckSecond},
    {.id = kGoto,
     .look = Look("GOTO......", 9),
     .fill = [](const Record&) { return std::string(" "); },
     .check = CheckGoto,
     .check_unchanged = true},
}};

// Staying keeps the screen running, so one key script can go on from F7 to F9 and F10.
KeyDone CountF7(FieldScreen<Record>& s) {
  ++s.ctx().f7_presses;
  return KeyDone::kStay;
}
constexpr std::array<ScreenKeyRow<Record>, 1> kKeys = {{{KeyF7, CountF7}}};

class FieldScreenTest : public testing::ShellTest {
 protected:
  // Keys and Then callbacks must be queued before this call, as the screen works through them
  // inside screen.Run() and returns once a key such as F10 leaves it. The local screen hides the
  // fixture's display of the same name, which Value reads.
  void Run(ScreenRules rules = {.set = KeyBarSet{1}, .home = kFirst}) {
    const FieldScreenDef<Record> def = {.rules = rules, .fields = kFields, .keys = kKeys};
    FieldScreen<Record> screen(rs, def, record);
    screen.Run();
  }
  // Field values: body row r, from column 13.
  std::string Value(int body_row) const {
    // Body column 13 is screen column 14. Reading to 16 takes one column more than the two
    // characters, so a value drawn too long would be noticed.
    return zn::testing::BodyTrimmed(screen, body_row, 14, 16);
  }

  Record record;
};

TEST_F(FieldScreenTest, AcceptedEntryIsStoredShownAndChangesTheCodeplug) {
  rs.codeplug_state = CodeplugUnchanged;
  keys.Type(" 7").Press(kKeyEnter).Then([&] {
    EXPECT_EQ(record.first, 7);
    EXPECT_EQ(Value(5), ".7") << "dots over the leading blank";
    EXPECT_EQ(rs.codeplug_state, CodeplugChanged);
  });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(display.beeps(), 0);
}

TEST_F(FieldScreenTest, RefusedEntryStoresNothingAndKeepsTheCursor) {
  rs.codeplug_state = CodeplugUnchanged;
  keys.Type("99").Press(kKeyEnter).Then([&] {
    EXPECT_EQ(record.first, 10);
    EXPECT_EQ(StatusLine(1), "Not A Valid Entry.");
    // Looked at before the next entry, because the accepted 05 marks the codeplug as changed.
    EXPECT_EQ(rs.codeplug_state, CodeplugUnchanged);
  });
  // Enter after the refusal was spent: the cursor is still on FIRST, so this edit is FIRST's.
  keys.Type("05").Press(kKeyEnter).Then([&] { EXPECT_EQ(record.first, 5); });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(display.beeps(), 1);
}

TEST_F(FieldScreenTest, SettingsThatMarkNoCodeplugLeaveItAlone) {
  rs.codeplug_state = CodeplugUnchanged;
  keys.Type("07").Press(kKeyEnter).Press(FunctionKey(10));
  Run({.set = KeyBarSet{1}, .home = kFirst, .marks_codeplug = false});
  EXPECT_EQ(record.first, 7);
  EXPECT_EQ(rs.codeplug_state, CodeplugUnchanged);
}

// From 49, Up stores 50, and a second Up opens the box and leaves 50. F2 closes the box, and the
// Down that follows still acts on FIRST, giving 49: the Up that raised the box did not move the
// cursor.
TEST_F(FieldScreenTest, ArrowsStepAndABoxSpendsTheKey) {
  record.first = 49;
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(record.first, 50); });
  keys.Press(kKeyUp).Then([&] { EXPECT_NE(Screen().find("Msg 9 line 1"), std::string::npos); });
  keys.Press(FunctionKey(2)).Then([&] { EXPECT_EQ(record.first, 50); });
  keys.Press(kKeyDown).Then([&] { EXPECT_EQ(record.first, 49); });
  keys.Press(FunctionKey(10));
  Run();
}

TEST_F(FieldScreenTest, AFieldWithoutStepsBeepsOnTheArrows) {
  // Tab passes the view-only HEADING and lands on SHOW, which has no step function.
  keys.Press(kKeyTab).Press(kKeyUp).Then([&] { EXPECT_EQ(display.beeps(), 1); });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_TRUE(record.second_shown);
}

TEST_F(FieldScreenTest, CursorMovesOverViewOnlyAndHiddenFields) {
  keys.Press(kKeyTab).Type("N").Press(kKeyEnter).Then([&] {
    EXPECT_FALSE(record.second_shown);
    // SECOND is on body row 8, which is screen row 14, and its label starts at screen column 4.
    EXPECT_EQ(Trimmed(14, 4, 20), "") << "a hidden field is not drawn once the body is cleared";
  });
  // SHOW -> (SECOND hidden) -> GOTO; GOTO sends the cursor to FIRST whatever key ended it.
  keys.Press(kKeyTab).Then([&] { EXPECT_EQ(rs.key, KeyRedraw); });
  // Shift-Tab ends an edit as Enter does: the 3 is stored before the cursor moves back.
  keys.Type(" 3").Press(kKeyShiftTab).Then([&] { EXPECT_EQ(record.first, 3); });
  // Wherever Shift-Tab took the cursor, Home brings it to FIRST, so the 4 lands there.
  keys.Press(kKeyHome).Type(" 4").Press(kKeyEnter).Then([&] { EXPECT_EQ(record.first, 4); });
  keys.Press(FunctionKey(10));
  Run();
}

TEST_F(FieldScreenTest, ScreenKeysComeFirstAndUnknownKeysFollowTheScreensRule) {
  const struct {
    UnknownKey rule;
    std::string status;
  } cases[] = {
      {UnknownKey::kBeep, ""},
      {UnknownKey::kNotValid, "Not A Valid Entry."},
      {UnknownKey::kNotDefined, "Key Not Defined.  See Menu Below."},
  };
  for (const auto& c : cases) {
    // All three rounds share one fixture; without this reset the second round would count two F7
    // presses and two beeps. F7 is in kKeys and makes no sound, so the one beep expected belongs
    // to F9.
    record = {};
    display.ResetBeeps();
    keys.Press(FunctionKey(7)).Press(FunctionKey(9)).Then([&] {
      EXPECT_EQ(record.f7_presses, 1);
      EXPECT_EQ(StatusLine(1), c.status);
      EXPECT_EQ(display.beeps(), 1);
    });
    keys.Press(FunctionKey(10));
    Run({.set = KeyBarSet{1}, .home = kFirst, .unknown_key = c.rule});
  }
}

// A table whose rows are not in the order of their fields cannot be built into a screen, so no
// field is ever taken for the one beside it.
TEST_F(FieldScreenTest, ARowOutOfItsPlaceStopsTheScreenBeingBuilt) {
  // Row 2 holds kShowSecond, which is 3, and row 3 holds kHeading, which is 2. The first misplaced
  // row is the one named in the fault text.
  const std::array<FieldRow<Record>, 3> swapped = {{
      {.id = kFirst, .look = Look("FIRST.....", 5)},
      {.id = kShowSecond, .look = Look("SHOW......", 7)},
      {.id = kHeading, .look = Look("HEADING", 6, kFieldShown)},
  }};
  const FieldScreenDef<Record> def = {.rules = {.set = KeyBarSet{1}, .home = kFirst},
                                      .fields = swapped};
  // The statement runs in a child process whose error output is matched against the text. Building
  // the screen has to be enough to end it, as Run is not called.
  EXPECT_DEATH(FieldScreen<Record>(rs, def, record), "field table fault: row 2 holds field 3");
}

// A screen of one number whose prompt follows its value and whose Up past 50 asks first.
Stepped StepAsking(const Record&, std::string_view text, bool up) {
  const auto v = Number(text);
  if (!v) return {};
  const int next = up ? *v + 1 : *v - 1;
  if (up && *v == 50) {
    // Carries both outcomes: from 50, text "51" is taken if the box is continued and aborted "50"
    // if it is not. StepFirst instead repeats "50" and has nothing to ask.
    return {.text = Two(next), .box = Box{9}, .aborted = std::string(text)};
  }
  return {Two(next)};
}
// Must not stop at 50 as CheckFirst does, or a continued step to 51 would be refused. The refill
// makes the screen read value and prompt from the record again.
Checked CheckAny(Record& r, std::string_view text) {
  const auto v = Number(text);
  if (!v) return Refused();
  r.first = *v;
  return Refilled();
}
// Changes the wording alone: at 51 the field reads as view-only, but its access stays editable. It
// takes the place of the fixed prompt that Look sets.
Prompt PromptByValue(const Record& r) {
  return r.first > 50 ? prompt::kViewOnly : prompt::kArrowsToEnable;
}

const std::array<FieldRow<Record>, 1> kAskingFields = {{
    {.id = kFirst,
     .look = Look("FIRST.....", 5),
     .fill = [](const Record& r) { return Two(r.first); },
     .prompt = PromptByValue,
     .check = CheckAny,
     .step = StepAsking},
}};

TEST_F(FieldScreenTest, ABoxThatAsksKeepsTheStepOnlyWhenContinued) {
  const struct {
    int answer;
    int first;
    std::string prompt;
  } cases[] = {
      {2, 51, "View Only. Field May NOT Be Changed."},
      {10, 50, "Use UP/DOWN Arrows To Enable."},
  };
  for (const auto& c : cases) {
    record = {};
    record.first = 50;
    rs.codeplug_state = CodeplugUnchanged;
    keys.Press(kKeyUp).Then([&] { EXPECT_NE(Screen().find("Msg 9 line 1"), std::string::npos); });
    // F2 continues and stores 51; F10 aborts and 50 is put back.
    keys.Press(FunctionKey(c.answer)).Then([&] {
      EXPECT_EQ(record.first, c.first) << c.answer;
      EXPECT_EQ(Value(5), Two(c.first)) << c.answer;
      EXPECT_EQ(PromptLine(1), c.prompt) << "the prompt follows the record";
    });
    // In the second round the first F10 answers the box, so leaving the screen takes this further
    // one.
    keys.Press(FunctionKey(10));
    const FieldScreenDef<Record> def = {.rules = {.set = KeyBarSet{1}, .home = kFirst},
                                        .fields = kAskingFields};
    FieldScreen<Record> screen(rs, def, record);
    screen.Run();
    EXPECT_EQ(rs.codeplug_state, c.answer == 2 ? CodeplugChanged : CodeplugUnchanged);
  }
}

// The hook before each edit sees the field about to be edited, and may end the screen there.
KeyDone NoteCurrentField(FieldScreen<Record>& s) {
  // Writes the visited ids as decimal digits: 1, then 13, 134 and 1345. This works because each id
  // is a single digit.
  s.ctx().f7_presses = s.ctx().f7_presses * 10 + s.current();
  // Leaving here keeps CheckGoto from running; it would send the cursor back to FIRST and add
  // another 1 to the trail.
  return s.current() == kGoto ? KeyDone::kLeave : KeyDone::kStay;
}

TEST_F(FieldScreenTest, TheHookBeforeEachEditSeesTheFieldAndCanEndTheScreen) {
  // Three Tabs go from FIRST to SHOW, SECOND and GOTO. No F10 is queued, since the hook itself
  // ends the run.
  keys.Press(kKeyTab).Press(kKeyTab).Press(kKeyTab);
  const FieldScreenDef<Record> def = {.rules = {.set = KeyBarSet{1}, .home = kFirst},
                                      .fields = kFields,
                                      .before_edit = NoteCurrentField};
  FieldScreen<Record> screen(rs, def, record);
  EXPECT_EQ(screen.Run(), KeyDone::kRedraw);  // left back to the caller
  // FIRST, SHOW, SECOND, then GOTO ends the screen before it is edited.
  EXPECT_EQ(record.f7_presses, 1345);
}

// Checks that name their own refusal message, tell of a stored entry in a box, or change only
// what the screen shows: one field that takes "OK", "BOX" and "SHOW" and refuses the rest with
// status 16, or with no message at all for "QUIET".
struct Shown {
  int stored = 0;
  std::string shown = "    ";
};

// The field is four characters wide, so entries arrive padded: OK typed is "OK  " here. In each
// taken case the comma operator changes the record first and then yields the result.
Checked CheckWord(Shown& r, std::string_view text) {
  if (text == "OK  ") return (++r.stored, Accepted());
  // With the box alone set, the remaining defaults count the entry as stored, so the codeplug is
  // marked.
  if (text == "BOX ") return (++r.stored, Checked{.box = Box{9}});
  if (text == "SHOW")
    return (
        r.shown = "SEEN",
        Checked{
            .done = KeyDone::kRefill, .stored = false, .spent = true, .status = status::kClear});
  return Refused(text == "QUIET" || text == "QUIE" ? status::kClear : status::kOutOfRange);
}

// WORD is filled with blanks whatever the record holds, so a refill wipes what was typed. The
// view-only second row is where r.shown becomes visible.
const std::array<FieldRow<Shown>, 2> kWordFields = {{
    {.id = 1,
     .look = Look("WORD......", 5),
     .fill = [](const Shown&) { return std::string("    "); },
     .check = CheckWord},
    {.id = 2,
     .look = Look("SHOWN.....", 6, kFieldShown),
     .fill = [](const Shown& r) { return r.shown; }},
}};

class CheckOutcomeTest : public testing::ShellTest {
 protected:
  void Run() {
    const FieldScreenDef<Shown> def = {.rules = {.set = KeyBarSet{1}, .home = 1},
                                       .fields = kWordFields};
    FieldScreen<Shown> screen(rs, def, record);
    screen.Run();
  }
  Shown record;
};

TEST_F(CheckOutcomeTest, RefusalsShowTheChecksStatusMessageOrNone) {
  rs.codeplug_state = CodeplugUnchanged;
  keys.Type("XX").Press(kKeyEnter).Then([&] {
    EXPECT_EQ(StatusLine(1), "Value Out Of Range.");
    EXPECT_EQ(display.beeps(), 1);
  });
  // Fills all four places, so nothing of XX is left in the text. The refusal still beeps, and its
  // clear status also removes the earlier message.
  keys.Type("QUIE").Press(kKeyEnter).Then([&] {
    EXPECT_EQ(StatusLine(1), "");
    EXPECT_EQ(display.beeps(), 2);
  });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(record.stored, 0);
  EXPECT_EQ(rs.codeplug_state, CodeplugUnchanged);
}

TEST_F(CheckOutcomeTest, AStoredEntryCanTellOfItInABox) {
  rs.codeplug_state = CodeplugUnchanged;
  keys.Type("BOX").Press(kKeyEnter).Then([&] {
    EXPECT_EQ(record.stored, 1);
    EXPECT_NE(Screen().find("Msg 9 line 1"), std::string::npos);
    EXPECT_EQ(rs.codeplug_state, CodeplugChanged);
  });
  // No refill follows a stored entry with a box, so BOX stays in the field although the row's fill
  // would give blanks.
  keys.Press(FunctionKey(2)).Then([&] {
    EXPECT_EQ(Screen().find("Msg 9 line 1"), std::string::npos);
    EXPECT_EQ(Trimmed(11, 4, 20), "WORD......BOX") << "the field keeps what was taken";
  });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(display.beeps(), 0);
}

TEST_F(CheckOutcomeTest, ShownOnlyRedrawsTheFieldsStoresNothingAndSpendsTheKey) {
  rs.codeplug_state = CodeplugUnchanged;
  keys.Type("SHOW").Press(kKeyEnter).Then([&] {
    EXPECT_EQ(Trimmed(12, 4, 20), "SHOWN.....SEEN");
    EXPECT_EQ(display.beeps(), 1);
    EXPECT_EQ(StatusLine(1), "");
    EXPECT_EQ(rs.key, KeyRedraw);
  });
  // Relies on the refill after SHOW: typing overwrites in place, so over an old "SHOW" these two
  // letters would make "OKOW" and be refused.
  keys.Type("OK").Press(kKeyEnter).Then([&] { EXPECT_EQ(record.stored, 1); });
  keys.Press(FunctionKey(10));
  Run();
  EXPECT_EQ(rs.codeplug_state, CodeplugChanged);
}

}  // namespace
}  // namespace zn::shell
