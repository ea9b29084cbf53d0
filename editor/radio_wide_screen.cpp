#include "editor/radio_wide_screen.h"

#include "editor/editor_screen.h"
#include "editor/pending_screens.h"
#include "editor/radio_wide_checks.h"
#include "editor/radio_wide_fields.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"

namespace zn::editor {
namespace {

constexpr int kSet = 3;
constexpr std::string_view kTag = ":RADIO";
constexpr std::string_view kTitle = "RADIO-WIDE CONFIGURATION";
constexpr int kTitleColumn = 28;
constexpr int kMtqDisabledBox = 52;
constexpr int kNoScanBox = 53;

struct RadioWideView {
  shell::ChoiceList choices = RadioWideChoices();
  shell::FieldList fields;
  int current = kTimeOutTimer;
};

void DrawScreen(shell::RunState& rs, const codeplug::CodeplugImage& image, RadioWideView& view) {
  shell::Tty& tty = rs.tty;
  tty.SelectWindow(shell::BodyWindow);
  tty.ClearWindow();
  DrawTitle(rs, kTitle, kTitleColumn);
  tty.GotoXY(35, 6);
  tty.WriteText("W");
  tty.GotoXY(33, 7);
  tty.WriteText("MHz");
  view.fields = RadioWideFields(image, view.choices);
  shell::DrawFields(rs, view.fields, 1, kRadioWideFieldCount, false);
  shell::DotFillValues(rs, view.fields, 1, kRadioWideFieldCount);
}

// Up and Down change the edit text; a box they raise has had its answer, so the key is spent.
void StepText(shell::RunState& rs, const codeplug::CodeplugImage& image, const RadioWideView& view,
              std::string& text) {
  const int n = view.current;
  RadioWideStep step =
      StepRadioWideField(image, view.choices, Field(view.fields, n), n, text, IsUpKey(rs.key));
  text = step.text;
  if (step.box != 0) {
    shell::ErrorMessageBox(rs, step.box, shell::kBoxContinue);
    rs.key = shell::KeyRedraw;
  }
}

void CheckText(shell::RunState& rs, codeplug::CodeplugImage& image, RadioWideView& view,
               const std::string& text) {
  shell::FieldDescriptor& field = Field(view.fields, view.current);
  if (text == field.value) {
    shell::ClearStatus(rs);
    return;
  }
  std::string shown;
  if (!CheckRadioWideField(image, view.choices, view.current, text, shown)) {
    RefuseEntry(rs);
    return;
  }
  // The edit area keeps its width: a shorter shown form is padded, as the fields are laid out.
  if (shown.size() < field.value.size()) shown.resize(field.value.size(), ' ');
  field.value = shown;
  AcceptEntry(rs);
}

// F3, F7 and F8 open further screens; after one has run, this screen is drawn again.
void OpenFurther(shell::RunState& rs, codeplug::CodeplugImage& image, RadioWideView& view,
                 shell::KeyCode key) {
  const codeplug::RadioWideRecord& r = image.radio_wide;
  bool ran = false;
  if (key == shell::KeyF3) {
    if (r.mtq == 0) {
      shell::ErrorMessageBox(rs, kMtqDisabledBox, shell::kBoxContinue);
    } else {
      ran = OpenMtqScreen(rs, image, kSet);
    }
  } else if (key == shell::KeyF7) {
    if (r.model_class == 0 && r.scan_available == 0) {
      shell::ErrorMessageBox(rs, kNoScanBox, shell::kBoxContinue);
    } else {
      ran = OpenRadioWideScanScreen(rs, image, kSet);
    }
  } else {
    ran = OpenSignallingOptions(rs, image, kSet);
  }
  if (rs.key != shell::KeyQuit) rs.key = shell::KeyRedraw;
  if (ran && rs.key != shell::KeyQuit) DrawScreen(rs, image, view);
}

void ActOnKey(shell::RunState& rs, codeplug::CodeplugImage& image, RadioWideView& view) {
  const shell::KeyCode key = rs.key;
  switch (key) {
    case shell::KeyEnter:
    case shell::KeyTab:
      view.current = shell::NextField(view.fields, view.current, kRadioWideFieldCount);
      break;
    case shell::KeyShiftTab:
      view.current = shell::PrevField(view.fields, view.current, kRadioWideFieldCount);
      break;
    case shell::KeyHome:
      view.current = kTimeOutTimer;
      break;
    case shell::KeyF1:
    case shell::KeyShiftF1:
      shell::HelpScreen(rs, Field(view.fields, view.current).help_topic, kSet);
      break;
    case shell::KeyF3:
    case shell::KeyF7:
    case shell::KeyF8:
      OpenFurther(rs, image, view, key);
      break;
    case shell::KeyF5:
      PrintScreen(rs, kSet);
      break;
    case shell::KeyF10:
    case shell::KeyEsc:
      shell::LeaveMenu(rs);
      break;
    case shell::KeyRedraw:
      break;
    default:
      if (!IsStepKey(key)) {
        shell::Beep(rs);
        shell::ClearStatus(rs);
      }
      break;
  }
}

}  // namespace

void RadioWideScreen(shell::RunState& rs, codeplug::CodeplugImage& image, int caller_set) {
  std::string saved_tag;
  shell::EnterScreen(rs, kSet, kTag, saved_tag);
  RepairRadioWideOptions(image);
  ShowModelNumber(rs, image.personality.model_number);
  RadioWideView view;
  DrawScreen(rs, image, view);
  while (rs.key != shell::KeyQuit) {
    std::string text;
    shell::EditField(rs, view.fields, view.current, rs.key, text);
    if (IsStepKey(rs.key)) StepText(rs, image, view, text);
    CheckText(rs, image, view, text);
    DrawFieldValue(rs, view.fields, view.current);
    ActOnKey(rs, image, view);
  }
  shell::LeaveScreen(rs, caller_set, saved_tag);
}

}  // namespace zn::editor
