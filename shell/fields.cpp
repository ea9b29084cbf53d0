/*
 * Places, draws, visits and edits the fields of a screen's table. Drawing and editing both take a
 * value's position from ValueColumn and ValueRow, so the edit area falls exactly on the drawn
 * value. FieldAt turns a number outside the table into a null pointer, which the drawing functions
 * skip and EditField answers with KeyRedraw.
 */
#include "shell/fields.h"

#include <algorithm>

#include "shell/colours.h"
#include "shell/line_edit.h"
#include "shell/messages.h"

namespace zn::shell {
namespace {

int Half(const std::string& s) {
  return static_cast<int>(s.size()) / 2;
}

const FieldDescriptor* FieldAt(const FieldList& fields, int n) {
  if (n < 1 || n > static_cast<int>(fields.size())) return nullptr;
  return &fields[static_cast<std::size_t>(n - 1)];
}

// Visits fields from `current` in steps of `step` (+1 or -1), wrapping within 1..count.
int StepField(const FieldList& fields, int current, int count, int step) {
  // Limits the count to the table, so the index below stays inside it. The loop makes at most
  // `count` tries, the last of which is `current` itself: with 4 fields, going forward from 4
  // tries 1, 2, 3, 4.
  count = std::min(count, static_cast<int>(fields.size()));
  if (count < 1) return current;
  int n = current;
  for (int tries = 0; tries < count; ++tries) {
    n += step;
    if (n > count) n = 1;
    if (n < 1) n = count;
    if (fields[static_cast<std::size_t>(n - 1)].access == kFieldEditable) return n;
  }
  return current;
}

}  // namespace

std::string PadLabel(std::string_view text, std::size_t width) {
  std::string padded(text);
  // Only lengthens: "Name" at width 8 becomes "Name....", and a longer text keeps its length.
  if (padded.size() < width) padded.resize(width, '.');
  return padded;
}

int ValueColumn(const FieldDescriptor& f) {
  switch (f.layout) {
    case kValueBelowLabel:
      return f.column + Half(f.label);
    case kValueUnderRule:
      // A 10-character label at column 20 with a 4-character value gives 20 + 5 - 2 = 23, so the
      // value covers 23 to 26. The minimum of 1 moves a one-character value a column left of the
      // middle.
      return f.column + Half(f.label) - std::max(1, Half(f.value));
    default:
      return f.column + static_cast<int>(f.label.size());
  }
}

int ValueRow(const FieldDescriptor& f) {
  switch (f.layout) {
    case kValueBelowLabel:
      return f.row + 1;
    case kValueUnderRule:
      return f.row + 2;
    default:
      return f.row;
  }
}

void DrawFields(RunState& rs, const FieldList& fields, int first, int last, bool values_only) {
  Tty& tty = rs.tty;
  for (int n = first; n <= last; ++n) {
    const FieldDescriptor* f = FieldAt(fields, n);
    if (f == nullptr || f->access == kFieldHidden) continue;
    if (!values_only) {
      SetNormalColours(rs);
      tty.GotoXY(f->column, f->row);
      tty.WriteText(f->label);
      if (f->layout == kValueUnderRule) {
        tty.GotoXY(f->column, f->row + 1);
        tty.WriteText(std::string(f->label.size(), '\xC4'));
      }
    }
    SetHighlightColours(rs);
    tty.GotoXY(ValueColumn(*f), ValueRow(*f));
    tty.WriteText(f->value);
  }
  SetNormalColours(rs);
}

void DotFillValues(RunState& rs, const FieldList& fields, int first, int last) {
  for (int n = first; n <= last; ++n) {
    const FieldDescriptor* f = FieldAt(fields, n);
    if (f == nullptr || f->access == kFieldHidden || f->layout != kValueAfterLabel) continue;
    // For a value of blanks alone the search returns npos, which the minimum turns into the full
    // width: "  12" gets 2 dots, four blanks get 4. The dots are only on the screen, so f->value
    // keeps its blanks, and each DrawFields overwrites them.
    const std::size_t blanks = std::min(f->value.find_first_not_of(' '), f->value.size());
    rs.tty.GotoXY(ValueColumn(*f), f->row);
    rs.tty.WriteText(std::string(blanks, '.'));
  }
}

int NextField(const FieldList& fields, int current, int count) {
  return StepField(fields, current, count, +1);
}

int PrevField(const FieldList& fields, int current, int count) {
  return StepField(fields, current, count, -1);
}

void EditField(RunState& rs, const FieldList& fields, int n, KeyCode& key, std::string& value) {
  const FieldDescriptor* f = FieldAt(fields, n);
  if (f == nullptr) {
    key = KeyRedraw;
    return;
  }
  if (f->prompt != prompt::kAsShown) ShowPrompt(rs, f->prompt);
  // The result goes to `value` and the field keeps its old text, which lets the caller compare the
  // two and refuse the entry.
  value = LineEdit(rs, f->value, f->upper_case, f->typing, static_cast<int>(f->value.size()),
                   ValueColumn(*f), ValueRow(*f), key);
}

}  // namespace zn::shell
