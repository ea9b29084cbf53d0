/*
 * Checks how fields are laid out, drawn, walked and edited, below the level of a whole screen.
 * Positions are given in the body window; on the display they lie one column right and six rows
 * down, so body (3, 2) is read back at (4, 8). Field numbers count from 1, with 0 standing before
 * the first.
 */
#include "shell/fields.h"

#include <gtest/gtest.h>

#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

class FieldsTest : public testing::ShellTest {};

// Leaves typing, upper_case and prompt at their defaults, so a test that edits a field sets them
// itself.
FieldDescriptor Field(std::string label, int column, int row, std::string value, int layout = 0,
                      int access = kFieldEditable) {
  FieldDescriptor f;
  f.label = std::move(label);
  f.column = column;
  f.row = row;
  f.value = std::move(value);
  f.layout = layout;
  f.access = access;
  return f;
}

// Dots fill the label up to the width, but a longer label is never cut.
TEST_F(FieldsTest, PadLabel) {
  EXPECT_EQ(PadLabel("Text", 8), "Text....");
  EXPECT_EQ(PadLabel("TOO LONG LABEL", 5), "TOO LONG LABEL");
}

TEST_F(FieldsTest, ValuePositionByLayout) {
  struct Case {
    FieldDescriptor f;
    int column, row;
  };
  // Beside the label: 4 + 27 characters = 31. Under the rule the value sits two rows down, moved
  // right by half the spare label width: (12 - 8) / 2 = 2 gives column 12.
  const Case cases[] = {
      {Field("MONITOR TYPE...............", 4, 5, "Color"), 31, 5},
      {Field("RX FREQ", 10, 3, "451.6500", kValueBelowLabel), 13, 4},
      {Field("TX FREQUENCY", 10, 3, "451.6500", kValueUnderRule), 12, 5},
      {Field("AB", 10, 3, "X", kValueUnderRule), 10, 5},  // max(1, 0) keeps one step left
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValueColumn(c.f), c.column) << c.f.label;
    EXPECT_EQ(ValueRow(c.f), c.row) << c.f.label;
  }
}

TEST_F(FieldsTest, DrawFieldsInTextAndHighlightWithRule) {
  // Two different colours, so the attribute of a cell tells which role drew it.
  rs.config.colours[kRoleHighlight] = 15;
  rs.config.colours[kRoleText] = 7;
  FieldList fields = {Field("Name...", 3, 2, "  ABC"), Field("RULED", 20, 4, "xy", kValueUnderRule),
                      Field("HIDDEN", 3, 8, "zz", 0, kFieldHidden)};
  rs.tty.SelectWindow(BodyWindow);
  DrawFields(rs, fields, 1, 3, false);
  DotFillValues(rs, fields, 1, 3);
  // The value starts at column 10 with two blanks, which turn into dots after the label's three.
  EXPECT_EQ(BodyRow(2), "  Name.....ABC");
  EXPECT_EQ(screen.At(4, 8).attr, 0x07);   // label: Text
  EXPECT_EQ(screen.At(13, 8).attr, 0x0F);  // value: Highlight
  EXPECT_EQ(screen.At(11, 8).attr, 0x07);  // dot fill: Text
  EXPECT_EQ(BodyRow(4), std::string(19, ' ') + "RULED");
  EXPECT_EQ(BodyRow(5), std::string(19, ' ') + std::string(5, '\xC4'));
  EXPECT_EQ(BodyRow(6), std::string(20, ' ') + "xy");
  EXPECT_EQ(BodyRow(8), "");
  EXPECT_EQ(fields[0].value, "  ABC");  // the dots are only on the screen
}

TEST_F(FieldsTest, NextAndPrevSkipFieldsTheCursorCannotTake) {
  FieldList fields = {Field("a", 1, 1, "1"), Field("b", 1, 2, "2", 0, kFieldShown),
                      Field("c", 1, 3, "3", 0, kFieldHidden), Field("d", 1, 4, "4")};
  // Here b is view-only and c is hidden, so the walk goes between 1 and 4 and wraps at both ends.
  EXPECT_EQ(NextField(fields, 0, 4), 1);
  EXPECT_EQ(NextField(fields, 1, 4), 4);
  EXPECT_EQ(NextField(fields, 4, 4), 1);
  EXPECT_EQ(PrevField(fields, 1, 4), 4);
  EXPECT_EQ(PrevField(fields, 4, 4), 1);
}

TEST_F(FieldsTest, NoFieldCanTakeTheCursorStopsInsteadOfLooping) {
  FieldList fields = {Field("a", 1, 1, "1", 0, kFieldShown),
                      Field("b", 1, 2, "2", 0, kFieldHidden)};
  // With no field to stop at, the starting number comes back.
  EXPECT_EQ(NextField(fields, 0, 2), 0);
  EXPECT_EQ(NextField(fields, 1, 2), 1);
  EXPECT_EQ(PrevField(fields, 2, 2), 2);
  EXPECT_EQ(NextField(FieldList{}, 0, 0), 0);
  EXPECT_EQ(NextField(fields, 0, 9), 0);  // a count beyond the list is bounded
}

TEST_F(FieldsTest, EditFieldShowsThePromptAndEditsAtTheValue) {
  FieldList fields = {Field("Archive", 5, 6, "OLD     ")};
  fields[0].typing = true;
  fields[0].upper_case = true;
  fields[0].prompt = Prompt{13};
  keys.Then([&] { EXPECT_EQ(PromptLine(1), "Enter Path Name."); });
  keys.Type("new").Press(platform::kKeyEnter);
  // Starts as a key other than Enter, so the check below proves that EditField set it.
  KeyCode key = KeyRedraw;
  std::string value;
  EditField(rs, fields, 1, key, value);
  EXPECT_EQ(key, KeyEnter);
  EXPECT_EQ(value, "NEW     ");
  EXPECT_EQ(Row(12, 13, 20), "NEW     ");  // body (12, 6) is screen column 13, row 12
}

}  // namespace
}  // namespace zn::shell
