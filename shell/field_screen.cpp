/*
 * Carries out the parts of the data-screen loop that do not depend on the screen's context type.
 * The shared state is rs_.key: EditField stores the key that ended the edit, later steps read it,
 * and Spend turns it into KeyRedraw, on which CommonKey does nothing. A pass runs EditField,
 * ApplyStep for a step key, Changed, then ApplyCheck, the redraw and FinishCheck if the text goes
 * to its check, and at last the key itself. FinishCheck must follow the redraw, because ShowFields
 * may move current_ and would work on the old position.
 */
#include "shell/field_screen.h"

#include <cstdio>
#include <cstdlib>

#include "shell/catalogue/status_messages.h"
#include "shell/colours.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_print.h"

namespace zn::shell {
namespace {

bool MovesCursor(KeyCode key) {
  return key == KeyEnter || key == KeyTab || key == KeyShiftTab;
}

}  // namespace

// Positions count from 1, so a row in third place with id 4 ends the program here while the screen
// is being built.
void RequireFieldNumber(int id, int position) {
  if (id == position) return;
  std::fprintf(stderr, "zn410: field table fault: row %d holds field %d\n", position, id);
  std::abort();
}

FieldScreenEngine::FieldScreenEngine(RunState& rs, const ScreenRules& rules, FieldList looks)
    : rs_(rs), rules_(rules), fields_(std::move(looks)), current_(rules.home) {}

// The key lives in the run state and outlasts this screen, so without this a before_edit hook on
// the first pass would still see the key pressed earlier.
void FieldScreenEngine::Begin() {
  rs_.key = KeyRedraw;
}

void FieldScreenEngine::SelectBody() {
  rs_.tty.SelectWindow(BodyWindow);
  SetNormalColours(rs_);
}

void FieldScreenEngine::ClearBody() {
  SelectBody();
  rs_.tty.ClearWindow();
}

// A field that another setting has just hidden leaves nothing behind, and gives the cursor to
// the nearest one before it; fields that share its place are drawn after it.
void FieldScreenEngine::ShowFields() {
  for (const FieldDescriptor& f : fields_) {
    if (f.access != kFieldHidden) continue;
    rs_.tty.GotoXY(f.column, f.row);
    rs_.tty.WriteText(std::string(f.label.size(), ' '));
    rs_.tty.GotoXY(ValueColumn(f), ValueRow(f));
    rs_.tty.WriteText(std::string(f.value.size(), ' '));
  }
  DrawFields(rs_, fields_, 1, count(), false);
  if (rules_.dot_fill) DotFillValues(rs_, fields_, 1, count());
  // The range test comes first because field() indexes with n - 1 unchecked. PrevField gives back
  // current_ itself when no field is editable, so the cursor can still rest on a field that is
  // only shown.
  if (current_ < 1 || current_ > count()) current_ = rules_.home;
  if (field(current_).access != kFieldEditable) current_ = PrevField(fields_, current_, count());
}

void FieldScreenEngine::DrawValue(int n) {
  if (n < 1 || n > count()) return;
  DrawFields(rs_, fields_, n, n, true);
  if (rules_.dot_fill) DotFillValues(rs_, fields_, n, n);
}

KeyCode FieldScreenEngine::EditField(int n, std::string& text) {
  KeyCode ended = KeyRedraw;
  // The qualifier is needed: inside the class the plain name finds this member and hides the free
  // function.
  shell::EditField(rs_, fields_, n, ended, text);
  rs_.key = ended;
  return ended;
}

bool FieldScreenEngine::IsStep(KeyCode key) const {
  if (key == KeyUp || key == KeyDown) return true;
  return rules_.digit_arrows && (key == KeyPad8 || key == KeyPad2);
}

// Runs before Changed, so a stepped text differs from the field's value and goes through the check
// in the same pass. The beep is for a result with neither text nor box.
void FieldScreenEngine::ApplyStep(const std::optional<Stepped>& stepped, std::string& text) {
  if (stepped && stepped->text) text = *stepped->text;
  if (stepped && stepped->box) {
    const KeyCode answer =
        ErrorMessageBox(rs_, *stepped->box, stepped->aborted ? kBoxContinueAbort : kBoxContinue);
    if (answer == KeyF10 && stepped->aborted) text = *stepped->aborted;
    Spend();
  } else if (!stepped || !stepped->text) {
    Beep(rs_);
  }
}

bool FieldScreenEngine::Changed(const std::string& text, bool checks_unchanged) {
  const bool changed = text != field(current_).value || checks_unchanged;
  // Cleared before the check runs, so that the message ApplyCheck shows for a refused entry stays
  // on the screen.
  if (changed || rules_.clear_status_after_edit) ClearStatus(rs_);
  return changed;
}

KeyDone FieldScreenEngine::ApplyCheck(const Checked& result, const std::string& text) {
  // `stored` is true by default, so `spent` is tested as well: a refused entry must not mark the
  // codeplug as changed.
  if (result.stored && !result.spent && rules_.marks_codeplug) {
    rs_.codeplug_state = CodeplugChanged;
  }
  // A refusal leaves the field's value alone, and the DrawValue at the end of the pass puts the
  // old value back over the rejected text.
  if (result.spent) {
    Spend();
    if (result.status != status::kClear) ShowStatusMessage(rs_, result.status);
    Beep(rs_);
  } else if (result.done == KeyDone::kStay) {
    // The edit area keeps its width: a shorter shown form is padded, as the fields are laid out.
    FieldDescriptor& f = field(current_);
    std::string shown = result.shown.empty() ? text : result.shown;
    // The next edit takes its width from f.value.size(): "12" stored unpadded in a six-column
    // field would leave two columns to type in.
    if (shown.size() < f.value.size()) shown.resize(f.value.size(), ' ');
    f.value = std::move(shown);
  }
  return result.done;
}

void FieldScreenEngine::FinishCheck(const Checked& result) {
  if (result.spent) return;
  if (result.box) {
    ErrorMessageBox(rs_, *result.box, kBoxContinue);
    Spend();
  }
  // With move_to 5 and Enter still live, CommonKey would go on from field 5 to the next editable
  // one; spending the key keeps the cursor on 5. Other keys, such as F10, keep their effect.
  if (result.move_to != 0) {
    current_ = result.move_to;
    if (MovesCursor(rs_.key)) Spend();
  }
}

void FieldScreenEngine::UnknownKeyPressed() {
  switch (rules_.unknown_key) {
    case UnknownKey::kBeep:
      Beep(rs_);
      ClearStatus(rs_);
      break;
    case UnknownKey::kNotValid:
      ShowStatusMessage(rs_, status::kNotAValidEntry);
      Beep(rs_);
      break;
    case UnknownKey::kNotDefined:
      KeyNotDefined(rs_);
      break;
  }
}

KeyDone FieldScreenEngine::CommonKey(KeyCode key) {
  switch (key) {
    case KeyEnter:
    case KeyTab:
      current_ = NextField(fields_, current_, count());
      return KeyDone::kStay;
    case KeyShiftTab:
      current_ = PrevField(fields_, current_, count());
      return KeyDone::kStay;
    case KeyHome:
      current_ = rules_.home;
      return KeyDone::kStay;
    case KeyF1:
    case KeyShiftF1:
      return HelpScreen(rs_, field(current_).help_topic, rules_.set, key);
    case KeyF5:
      ScreenPrint(rs_, rules_.print_radio_lines, true, true, rules_.set);
      return KeyDone::kStay;
    case KeyF10:
    case KeyEsc:
      return LeaveMenu(rs_, key);
    // A spent key arrives here as KeyRedraw; without its own case it would fall to the default and
    // be refused as unknown.
    case KeyRedraw:
      return KeyDone::kStay;
    default:
      // Step keys pass silently, since ApplyStep has already acted on them or beeped.
      if (!IsStep(key)) UnknownKeyPressed();
      return KeyDone::kStay;
  }
}

}  // namespace zn::shell
