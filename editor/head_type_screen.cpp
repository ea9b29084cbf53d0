#include "editor/head_type_screen.h"

#include "editor/change_view_menu.h"
#include "editor/codeplug_snapshot.h"
#include "editor/editor_screen.h"
#include "editor/head_type.h"
#include "shell/colours.h"
#include "shell/header_identity.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/line_edit.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "transfer/radio_error.h"

namespace zn::editor {
namespace {

constexpr int kServiceMenuId = 2;
constexpr int kDecodingMenuId = 3;
constexpr int kSet = 13;
constexpr std::string_view kTag = ":CCH";
constexpr std::string_view kTitle = "CHANGE CONTROL HEAD TYPE MENU";
constexpr int kPleaseWait = 2;
constexpr int kSelectPrompt = 8;
constexpr int kProgramAgainPrompt = 18;
constexpr int kHeadTypeTopic = 2700;
constexpr int kNoCodeplugBox = 8;
constexpr int kAboutHeadTypeBox = 35;
constexpr int kHeadMatchLength = 12;
constexpr int kHeadField = 1;

struct HeadView {
  shell::ChoiceList choices;
  shell::FieldList fields;
  HeadType selected = HeadType::kClamshell;
  HeadType previous = HeadType::kClamshell;  // what the codeplug has
  bool f8_pressed = false;
  CodeplugSnapshot snapshot;
};

shell::FieldDescriptor HeadField() {
  shell::FieldDescriptor f;
  f.label = shell::PadLabel("CONTROL HEAD TYPE", 24);
  f.column = 20;
  f.row = 5;
  f.access = shell::kFieldEditable;
  f.upper_case = true;
  f.typing = true;
  f.first_choice = 1;
  f.last_choice = kHeadTypeCount;
  f.prompt = kSelectPrompt;
  f.help_topic = kHeadTypeTopic;
  return f;
}

void DrawBody(shell::RunState& rs, const HeadView& view) {
  rs.tty.SelectWindow(shell::BodyWindow);
  shell::SetNormalColours(rs);
  rs.tty.ClearWindow();
  DrawTitle(rs, kTitle, CentredColumn(kTitle));
  if (!view.fields.empty()) shell::DrawFields(rs, view.fields, 1, 1, false);
}

// The head type the codeplug has becomes both the selected and the previous one.
void TakeHeadTypeOfCodeplug(shell::RunState& rs, HeadView& view) {
  view.selected = view.previous = HeadTypeOfModel(rs.model_number);
  Field(view.fields, kHeadField).value = std::string(HeadTypeInfo(view.selected).choice);
}

void ShowIdentity(shell::RunState& rs, const codeplug::CodeplugImage& image) {
  shell::ShowRadioIdentity(rs, image.personality);
}

// Step 1 of the head-type change, as Enter and Tab make it.
void ApplyModel(shell::RunState& rs, codeplug::CodeplugImage& image, const HeadView& view) {
  ApplyHeadModel(image, view.selected);
  ShowModelNumber(rs, image.personality.model_number);
}

// All three steps. What was applied is what the codeplug now has, so a later way out does not
// run the change again over edits made since (scan lists filled in on the editor screens).
void ApplyAll(shell::RunState& rs, codeplug::CodeplugImage& image, HeadView& view) {
  ApplyHeadType(image, view.selected, view.previous);
  view.previous = view.selected;
  ShowModelNumber(rs, image.personality.model_number);
}

void CancelChanges(shell::RunState& rs, codeplug::CodeplugImage& image, HeadView& view) {
  if (!view.snapshot.taken) {
    shell::Beep(rs);  // the snapshot could not be made: there is nothing to go back to
    return;
  }
  shell::ShowStatus(rs, true, false, kPleaseWait);
  shell::Refresh(rs);
  rs.menu_id = kDecodingMenuId;
  const int result = RestoreSnapshot(view.snapshot, image);
  rs.menu_id = kServiceMenuId;
  if (result == 0) {
    rs.codeplug_state = view.snapshot.state;
    shell::ClearStatus(rs);
    ShowIdentity(rs, image);
  } else {
    transfer::ShowRadioError(rs, result);
    rs.key = shell::KeyRedraw;
  }
  TakeHeadTypeOfCodeplug(rs, view);
  DrawFieldValue(rs, view.fields, kHeadField);
}

void ProgramRadioKey(shell::RunState& rs, codeplug::CodeplugImage& image,
                     const ProgramRadio& program, HeadView& view) {
  if (!view.f8_pressed) {
    ShowHighlightedPrompt(rs, kProgramAgainPrompt);
    shell::ClearStatus(rs);
    shell::Beep(rs);
    view.f8_pressed = true;
    return;
  }
  view.f8_pressed = false;
  shell::ShowPrompt(rs, 0);
  ApplyAll(rs, image, view);
  if (program) program(rs, image, kSet);
  if (rs.key != shell::KeyQuit) DrawBody(rs, view);
}

void CheckText(shell::RunState& rs, HeadView& view, const std::string& text) {
  shell::FieldDescriptor& field = Field(view.fields, kHeadField);
  if (text == field.value) return;
  const int choice = shell::MatchChoice(text, kHeadMatchLength, view.choices, 1, kHeadTypeCount);
  if (choice == 0) {
    RefuseEntry(rs);
    return;
  }
  view.selected = static_cast<HeadType>(choice);
  field.value = view.choices[static_cast<std::size_t>(choice - 1)];
  AcceptEntry(rs);
}

// While F8 waits for its second press, its prompt stays up instead of the field's.
void EditHead(shell::RunState& rs, const HeadView& view, std::string& text) {
  if (!view.f8_pressed) {
    shell::EditField(rs, view.fields, kHeadField, rs.key, text);
    return;
  }
  const shell::FieldDescriptor& f = Field(view.fields, kHeadField);
  text = shell::LineEdit(rs, f.value, f.upper_case, f.typing, static_cast<int>(f.value.size()),
                         shell::ValueColumn(f), shell::ValueRow(f), rs.key);
}

void ActOnKey(shell::RunState& rs, codeplug::CodeplugImage& image, const ProgramRadio& program,
              HeadView& view) {
  const shell::KeyCode key = rs.key;
  if (key != shell::KeyF8) view.f8_pressed = false;
  switch (key) {
    case shell::KeyEnter:
    case shell::KeyTab:
      ApplyModel(rs, image, view);
      break;
    case shell::KeyShiftTab:
    case shell::KeyHome:
    case shell::KeyRedraw:
      break;  // the one field stays current
    case shell::KeyF1:
    case shell::KeyShiftF1:
      shell::HelpScreen(rs, kHeadTypeTopic, kSet);
      break;
    case shell::KeyF3:
      CancelChanges(rs, image, view);
      break;
    case shell::KeyF5:
      PrintScreen(rs, kSet);
      break;
    case shell::KeyF6:
      ApplyAll(rs, image, view);
      ChangeViewMenu(rs, image, kSet, true);
      if (rs.key != shell::KeyQuit) DrawBody(rs, view);
      break;
    case shell::KeyF8:
      ProgramRadioKey(rs, image, program, view);
      break;
    case shell::KeyF10:
    case shell::KeyEsc:
      ApplyAll(rs, image, view);
      shell::LeaveMenu(rs);
      break;
    default:
      if (!IsStepKey(key)) shell::KeyNotDefined(rs);
      break;
  }
}

// Steps 2 to 4 of opening: the snapshot, the field and the box that explains the screen.
void OpenScreen(shell::RunState& rs, codeplug::CodeplugImage& image, HeadView& view) {
  shell::ShowStatus(rs, true, false, kPleaseWait);
  shell::Refresh(rs);
  DrawBody(rs, view);
  const int result = TakeSnapshot(image, rs.codeplug_state, view.snapshot);
  if (result != 0) transfer::ShowRadioError(rs, result);
  view.choices.clear();
  for (const auto& head : kHeadTypes) view.choices.emplace_back(head.choice);
  view.fields = {HeadField()};
  ShowIdentity(rs, image);
  TakeHeadTypeOfCodeplug(rs, view);
  shell::ClearStatus(rs);
  shell::DrawFields(rs, view.fields, 1, 1, false);
  shell::ErrorMessageBox(rs, kAboutHeadTypeBox, shell::kBoxContinue);
  rs.key = shell::KeyRedraw;
}

}  // namespace

void ControlHeadChange(shell::RunState& rs, codeplug::CodeplugImage& image,
                       const ProgramRadio& program, int caller_set) {
  if (rs.codeplug_state == shell::NoCodeplug) {
    shell::ErrorMessageBox(rs, kNoCodeplugBox, shell::kBoxContinue);
    rs.key = shell::KeyRedraw;
    return;
  }
  HeadTypeScreen(rs, image, program, caller_set);
}

void HeadTypeScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                    const ProgramRadio& program, int caller_set) {
  const int caller_menu = rs.menu_id;
  rs.menu_id = kServiceMenuId;  // the screen's key bar is set 13 of the SERVICE table
  std::string saved_tag;
  shell::EnterScreen(rs, kSet, kTag, saved_tag);
  HeadView view;
  OpenScreen(rs, image, view);
  while (rs.key != shell::KeyQuit) {
    std::string text;
    EditHead(rs, view, text);
    if (IsStepKey(rs.key)) {
      text = StepChoice(view.choices, text, 1, kHeadTypeCount, IsUpKey(rs.key));
    }
    CheckText(rs, view, text);
    DrawFieldValue(rs, view.fields, kHeadField);
    ActOnKey(rs, image, program, view);
  }
  rs.menu_id = caller_menu;
  shell::LeaveScreen(rs, caller_set, saved_tag);
}

}  // namespace zn::editor
