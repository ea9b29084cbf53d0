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

void Refuse(RunState& rs, Status status = status::kNotAValidEntry) {
  rs.key = KeyRedraw;  // the key that ended the edit is spent
  if (status != status::kClear) ShowStatusMessage(rs, status);
  Beep(rs);
}

bool MovesCursor(KeyCode key) {
  return key == KeyEnter || key == KeyTab || key == KeyShiftTab;
}

}  // namespace

void RequireFieldNumber(int id, int position) {
  if (id == position) return;
  std::fprintf(stderr, "zn410: field table fault: row %d holds field %d\n", position, id);
  std::abort();
}

FieldScreenEngine::FieldScreenEngine(RunState& rs, const ScreenRules& rules, FieldList looks)
    : rs_(rs), rules_(rules), fields_(std::move(looks)), current_(rules.home) {}

void FieldScreenEngine::Run() {
  Redraw();
  while (rs_.key != KeyQuit) {
    BeforeEdit();
    if (rs_.key == KeyQuit) break;  // the pass found the screen must end
    std::string text;
    EditCurrent(text);
    if (IsStep(rs_.key)) StepText(text);
    CheckText(text);
    DrawValue(current_);
    ActOnKey();
  }
}

void FieldScreenEngine::FillAll() {
  for (int n = 1; n <= count(); ++n) {
    if (auto label = FillLabel(n)) field(n).label = std::move(*label);
    if (auto prompt = FillPrompt(n)) field(n).prompt = *prompt;
    if (auto value = FillValue(n)) field(n).value = std::move(*value);
    if (auto access = FillAccess(n)) field(n).access = *access;
  }
}

// A field that another setting has just hidden leaves nothing behind; fields that share its
// place are drawn after it.
void FieldScreenEngine::BlankHiddenFields() {
  for (const FieldDescriptor& f : fields_) {
    if (f.access != kFieldHidden) continue;
    rs_.tty.GotoXY(f.column, f.row);
    rs_.tty.WriteText(std::string(f.label.size(), ' '));
    rs_.tty.GotoXY(ValueColumn(f), ValueRow(f));
    rs_.tty.WriteText(std::string(f.value.size(), ' '));
  }
}

void FieldScreenEngine::DrawAllFields() {
  BlankHiddenFields();
  DrawFields(rs_, fields_, 1, count(), false);
  if (rules_.dot_fill) DotFillValues(rs_, fields_, 1, count());
}

// A field that another setting has just hidden gives the cursor to the nearest one before it.
void FieldScreenEngine::KeepCursorOnField() {
  if (current_ < 1 || current_ > count()) current_ = rules_.home;
  if (field(current_).access != kFieldEditable) current_ = PrevField(fields_, current_, count());
}

void FieldScreenEngine::Refill() {
  rs_.tty.SelectWindow(BodyWindow);
  SetNormalColours(rs_);
  BeforeFields();
  FillAll();
  DrawAllFields();
  KeepCursorOnField();
}

void FieldScreenEngine::Redraw() {
  rs_.tty.SelectWindow(BodyWindow);
  SetNormalColours(rs_);
  rs_.tty.ClearWindow();
  DrawBody();
  Refill();
}

void FieldScreenEngine::DrawValue(int n) {
  if (n < 1 || n > count()) return;
  DrawFields(rs_, fields_, n, n, true);
  if (rules_.dot_fill) DotFillValues(rs_, fields_, n, n);
}

void FieldScreenEngine::EditCurrent(std::string& text) {
  EditField(rs_, fields_, current_, rs_.key, text);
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

bool FieldScreenEngine::IsStep(KeyCode key) const {
  if (key == KeyUp || key == KeyDown) return true;
  return rules_.digit_arrows && (key == KeyPad8 || key == KeyPad2);
}

void FieldScreenEngine::StepText(std::string& text) {
  const bool up = rs_.key == KeyUp || rs_.key == KeyPad8;
  const std::optional<Stepped> stepped = Step(current_, text, up);
  if (stepped && stepped->text) text = *stepped->text;
  if (stepped && stepped->box) {
    const KeyCode answer =
        ErrorMessageBox(rs_, *stepped->box, stepped->aborted ? kBoxContinueAbort : kBoxContinue);
    if (answer == KeyF10 && stepped->aborted) text = *stepped->aborted;
    rs_.key = KeyRedraw;  // the box has had its answer
  } else if (!stepped || !stepped->text) {
    Beep(rs_);
  }
}

void FieldScreenEngine::CheckText(const std::string& text) {
  FieldDescriptor& f = field(current_);
  if (text == f.value && !ChecksUnchanged(current_)) {
    if (rules_.clear_status_after_edit) ClearStatus(rs_);
    return;
  }
  ClearStatus(rs_);
  const std::optional<Checked> checked = Check(current_, text);
  if (!checked || checked->verdict == Verdict::kRefused) {
    Refuse(rs_, checked ? checked->status : status::kNotAValidEntry);
    return;
  }
  if (checked->verdict == Verdict::kShownOnly) {
    Refuse(rs_, checked->status);
    Refill();
    return;
  }
  if (checked->verdict != Verdict::kMoved && rules_.marks_codeplug) {
    rs_.codeplug_state = CodeplugChanged;
  }
  switch (checked->verdict) {
    case Verdict::kAccepted: {
      // The edit area keeps its width: a shorter shown form is padded, as the fields are laid out.
      std::string shown = checked->shown.empty() ? text : checked->shown;
      if (shown.size() < f.value.size()) shown.resize(f.value.size(), ' ');
      f.value = std::move(shown);
      break;
    }
    case Verdict::kRefill:
    case Verdict::kMoved:
      Refill();
      break;
    case Verdict::kRedraw:
      Redraw();
      break;
    case Verdict::kRefused:
    case Verdict::kShownOnly:
      break;
  }
  if (checked->box) {
    ErrorMessageBox(rs_, *checked->box, kBoxContinue);
    rs_.key = KeyRedraw;  // the box has had its answer
  }
  if (checked->move_to != 0) {
    current_ = checked->move_to;
    if (MovesCursor(rs_.key)) rs_.key = KeyRedraw;
  }
}

void FieldScreenEngine::ActOnKey() {
  const KeyCode key = rs_.key;
  BeforeKey(key);
  if (const std::optional<KeyDone> done = ScreenKey(key)) {
    if (*done == KeyDone::kRefill) Refill();
    if (*done == KeyDone::kRedraw && rs_.key != KeyQuit) Redraw();
    return;
  }
  CommonKey(key);
}

void FieldScreenEngine::CommonKey(KeyCode key) {
  switch (key) {
    case KeyEnter:
    case KeyTab:
      current_ = NextField(fields_, current_, count());
      break;
    case KeyShiftTab:
      current_ = PrevField(fields_, current_, count());
      break;
    case KeyHome:
      current_ = rules_.home;
      break;
    case KeyF1:
    case KeyShiftF1:
      HelpScreen(rs_, field(current_).help_topic, rules_.set);
      break;
    case KeyF5:
      ScreenPrint(rs_, rules_.print_radio_lines, true, true, rules_.set);
      break;
    case KeyF10:
    case KeyEsc:
      LeaveMenu(rs_);
      break;
    case KeyRedraw:
      break;
    default:
      if (!IsStep(key)) UnknownKeyPressed();
      break;
  }
}

}  // namespace zn::shell
