/*
 * Lets the user pick a control head type and adapts the codeplug to it. Opening takes a snapshot,
 * lists the head types and reads the present one; the field's check then sets the selected type.
 * Enter and Tab apply only the model step, while F6, the second F8, F10 and Esc apply the whole
 * change. F3 goes back to the snapshot. The key handlers share one HeadContext, whose selected and
 * previous types decide what a change converts from and to.
 */
#include "editor/head_type_screen.h"

#include "editor/change_view_menu.h"
#include "editor/codeplug_snapshot.h"
#include "editor/editor_screen.h"
#include "editor/head_type.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/field_screen.h"
#include "shell/header_identity.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"
#include "transfer/radio_error.h"

namespace zn::editor {
namespace {

constexpr std::string_view kTag = ":CCH";
constexpr std::string_view kTitle = "CHANGE CONTROL HEAD TYPE MENU";
constexpr int kHeadMatchLength = 12;
constexpr int kHeadField = 1;

// Lives for one run of the screen. The choices start empty and the snapshot untaken until
// OpenScreen fills them, so that must run before the fields are used. The first three members are
// references and must outlive the screen.
struct HeadContext {
  shell::RunState& rs;
  codeplug::CodeplugImage& image;
  const ProgramRadio& program;
  shell::ChoiceList choices;
  HeadType selected = HeadType::kClamshell;
  HeadType previous = HeadType::kClamshell;  // what the codeplug has
  // True only between a first F8 and the next key.
  bool f8_pressed = false;
  CodeplugSnapshot snapshot;
};
using Screen = shell::FieldScreen<HeadContext>;

std::string HeadValue(const HeadContext& c) {
  return std::string(HeadTypeInfo(c.selected).choice);
}

// The match number is cast straight to HeadType, which holds because the choices follow kHeadTypes
// and the enum counts from 1: choice 3, HANDHELD, becomes kHandheld. A refused text leaves the
// selected type as it was.
shell::Checked CheckHead(HeadContext& c, std::string_view text) {
  const int choice = shell::MatchChoice(text, kHeadMatchLength, c.choices, 1, kHeadTypeCount);
  if (choice == 0) return shell::Refused();
  c.selected = static_cast<HeadType>(choice);
  return shell::Accepted(c.choices[static_cast<std::size_t>(choice - 1)]);
}

// Changes only the shown text; the selected type follows when CheckHead accepts that text.
shell::Stepped StepHead(const HeadContext& c, std::string_view text, bool up) {
  return {StepChoice(c.choices, text, 1, kHeadTypeCount, up)};
}

const std::array<shell::FieldRow<HeadContext>, 1> kFields = {{
    {.id = kHeadField,
     .look = {.label = shell::PadLabel("CONTROL HEAD TYPE", 24),
              .column = 20,
              .row = 5,
              .access = shell::kFieldEditable,
              .upper_case = true,
              .typing = true,
              .first_choice = 1,
              .last_choice = kHeadTypeCount,
              .prompt = shell::prompt::kArrowsToSelect,
              .help_topic = shell::topic::kHeadType},
     .fill = HeadValue,
     .check = CheckHead,
     .step = StepHead},
}};

void DrawBody(shell::RunState& rs, const HeadContext&) {
  DrawTitle(rs, kTitle, CentredColumn(kTitle));
}

void ShowIdentity(shell::RunState& rs, const codeplug::CodeplugImage& image) {
  shell::ShowRadioIdentity(rs, image.personality);
}

// The head type the codeplug has becomes both the selected and the previous one.
void TakeHeadTypeOfCodeplug(HeadContext& c) {
  // The type comes from the model number in the run state, not from the image, so ShowIdentity
  // goes first when a codeplug is opened or restored.
  c.selected = c.previous = HeadTypeOfModel(c.rs.model_number);
}

// Step 1 of the head-type change, as Enter and Tab make it.
shell::KeyDone ApplyModel(Screen& s) {
  HeadContext& c = s.ctx();
  // The previous type is left alone on purpose of the later steps: after Enter on ADVANCED over a
  // CLAMSHELL codeplug, ApplyAll still converts the scan options from CLAMSHELL.
  ApplyHeadModel(c.image, c.selected);
  ShowModelNumber(c.rs, c.image.personality.model_number);
  return shell::KeyDone::kStay;
}

// All three steps. What was applied is what the codeplug now has, so a later way out does not
// run the change again over edits made since (scan lists filled in on the editor screens).
void ApplyAll(HeadContext& c) {
  // Needs the old previous type, so the assignment below must come after it. Going from CLAMSHELL
  // to HANDHELD passes 3 and 1; a second call without a new selection passes 3 and 3.
  ApplyHeadType(c.image, c.selected, c.previous);
  c.previous = c.selected;
  ShowModelNumber(c.rs, c.image.personality.model_number);
}

shell::KeyDone CancelChanges(Screen& s) {
  HeadContext& c = s.ctx();
  shell::RunState& rs = c.rs;
  if (!c.snapshot.taken) {
    shell::Beep(rs);  // the snapshot could not be made: there is nothing to go back to
    return shell::KeyDone::kStay;
  }
  shell::ShowStatus(rs, true, false, shell::status::kPleaseWait);
  // Brings the wait message to the display before the restore starts.
  shell::Refresh(rs);
  // The menu id is switched just for the restore and put back before the result is looked at, so
  // success and failure both go on under the service id.
  rs.menu_id = shell::kGetSaveMenuId;
  const codeplug::RadioErrorCode result = RestoreSnapshot(c.snapshot, c.image);
  rs.menu_id = shell::kServiceMenuId;
  if (result == 0) {
    // The state returns with the data: a codeplug that was unchanged at opening counts as
    // unchanged again.
    rs.codeplug_state = c.snapshot.state;
    shell::ClearStatus(rs);
    ShowIdentity(rs, c.image);
  } else {
    transfer::ShowRadioError(rs, result);
  }
  // Runs after a failed restore too. The selection is dropped either way, and the field's text is
  // then set by hand because it does not follow the selected type by itself.
  TakeHeadTypeOfCodeplug(c);
  s.field(kHeadField).value = HeadValue(c);
  s.DrawValue(kHeadField);
  return shell::KeyDone::kSpent;
}

shell::KeyDone EditCodeplug(Screen& s) {
  HeadContext& c = s.ctx();
  // Applied before the menu opens, so the editor screens work on a codeplug already adapted to the
  // selected head.
  ApplyAll(c);
  return ChangeViewMenu(c.rs, c.image, shell::keybar::service::kHeadType, true);
}

// F8 twice programs the radio; while it waits for its second press its prompt stays up.
shell::KeyDone ProgramRadioKey(Screen& s) {
  HeadContext& c = s.ctx();
  shell::RunState& rs = c.rs;
  // The first press only arms the key: nothing is applied or programmed yet.
  if (!c.f8_pressed) {
    ShowHighlightedPrompt(rs, shell::prompt::kPressF8Again);
    shell::ClearStatus(rs);
    shell::Beep(rs);
    c.f8_pressed = true;
    s.field(kHeadField).prompt = shell::prompt::kAsShown;
    return shell::KeyDone::kStay;
  }
  // Cleared here because BeforeKey leaves the flag alone for F8. Without this a third press would
  // program again at once instead of asking.
  c.f8_pressed = false;
  s.field(kHeadField).prompt = shell::prompt::kArrowsToSelect;
  shell::ShowPrompt(rs, shell::prompt::kClear);
  ApplyAll(c);
  // With no program function set, the head type has still been applied and the screen is redrawn.
  if (c.program) c.program(rs, c.image, shell::keybar::service::kHeadType);
  return shell::KeyDone::kRedraw;
}

// Esc applies the selection just as F10 does; F3 is the key that takes changes back.
shell::KeyDone Leave(Screen& s) {
  ApplyAll(s.ctx());
  return shell::LeaveMenu(s.rs(), s.key());
}

// Any other key forgets a first F8.
shell::KeyDone BeforeKey(Screen& s, shell::KeyCode key) {
  // F8 must keep the flag, or its second press would always look like a first one.
  if (key == shell::KeyF8) return shell::KeyDone::kStay;
  s.ctx().f8_pressed = false;
  s.field(kHeadField).prompt = shell::prompt::kArrowsToSelect;
  return shell::KeyDone::kStay;
}

constexpr std::array<shell::ScreenKeyRow<HeadContext>, 7> kKeys = {{
    {shell::KeyEnter, ApplyModel},
    {shell::KeyTab, ApplyModel},
    {shell::KeyF3, CancelChanges},
    {shell::KeyF6, EditCodeplug},
    {shell::KeyF8, ProgramRadioKey},
    {shell::KeyF10, Leave},
    {shell::KeyEsc, Leave},
}};

const shell::FieldScreenDef<HeadContext> kScreen = {
    .rules = {.set = shell::keybar::service::kHeadType,
              .home = kHeadField,
              .clear_status_after_edit = false,
              .unknown_key = shell::UnknownKey::kNotDefined},
    .fields = kFields,
    .keys = kKeys,
    .draw = DrawBody,
    .before_key = BeforeKey,
};

// Steps 2 to 4 of opening: the snapshot, the field and the box that explains the screen.
void OpenScreen(Screen& s) {
  HeadContext& c = s.ctx();
  shell::RunState& rs = c.rs;
  shell::ShowStatus(rs, true, false, shell::status::kPleaseWait);
  shell::Refresh(rs);
  rs.tty.ClearWindow();
  DrawBody(rs, c);
  // Taken before any key can alter the image, together with the codeplug state. A failure is
  // reported but the screen still opens, and F3 then just beeps.
  const codeplug::RadioErrorCode result = TakeSnapshot(c.image, rs.codeplug_state, c.snapshot);
  if (result != 0) transfer::ShowRadioError(rs, result);
  // Appends in table order, which the casts and the range 1 to 4 rely on. A second call on the
  // same context would list each head twice.
  for (const auto& head : kHeadTypes) c.choices.emplace_back(head.choice);
  ShowIdentity(rs, c.image);
  TakeHeadTypeOfCodeplug(c);
  shell::ClearStatus(rs);
  // Fills the field from the selected type, so it comes after that type is read and before the box
  // is shown.
  s.Redraw();
  shell::ErrorMessageBox(rs, shell::box::kAboutHeadType, shell::kBoxContinue);
}

}  // namespace

shell::KeyDone ControlHeadChange(shell::RunState& rs, codeplug::CodeplugImage& image,
                                 const ProgramRadio& program, shell::KeyBarSet caller_set) {
  // Without a codeplug there is no model number to work on, so the user gets a box and the screen
  // is not opened.
  if (rs.codeplug_state == shell::NoCodeplug) {
    shell::ErrorMessageBox(rs, shell::box::kNoCodeplugForHeadType, shell::kBoxContinue);
    return shell::KeyDone::kSpent;
  }
  return HeadTypeScreen(rs, image, program, caller_set);
}

// The screen's key bar is set 13 of the SERVICE table.
shell::KeyDone HeadTypeScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                              const ProgramRadio& program, shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::kServiceMenuId, shell::keybar::service::kHeadType, kTag,
                           caller_set);
  // Declared before the screen, which works on it by reference, and so destroyed after it.
  HeadContext context{rs, image, program};
  Screen screen(rs, kScreen, context);
  OpenScreen(screen);
  return screen.Run();
}

}  // namespace zn::editor
