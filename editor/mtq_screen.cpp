#include "editor/mtq_screen.h"

#include <array>

#include "editor/editor_screen.h"
#include "editor/mtq_checks.h"
#include "editor/mtq_fields.h"
#include "shell/colours.h"
#include "shell/field_screen.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

using Screen = shell::FieldScreen<MtqContext>;

constexpr std::string_view kTag = ":MTQ";
constexpr std::string_view kTitle = "MTQ Configuration";
constexpr int kTitleColumn = 33;
constexpr int kTitleRow = 1;
constexpr int kMtqModelClass = 2;

void DrawBody(shell::RunState& rs, const MtqContext&) {
  rs.tty.GotoXY(kTitleColumn, kTitleRow);
  rs.tty.WriteText(kTitle);
  rs.tty.GotoXY(kTitleColumn, kTitleRow + 1);
  rs.tty.WriteText(std::string(kTitle.size(), '\xC4'));
}

// GOTO MTQ #: the number field takes an entry number once, then the entry asked for (or the
// same one) is shown with the cursor on its enabled flag; F10 or Esc there leaves the screen.
shell::KeyDone GotoEntry(Screen& s) {
  shell::FieldDescriptor& number = s.field(kMtqNumber);
  number.access = shell::kFieldEditable;
  number.value = "  ";
  s.DrawValue(kMtqNumber);
  std::string text;
  const shell::KeyCode key = s.EditField(kMtqNumber, text);
  number.access = shell::kFieldShown;
  if (text != number.value && !GotoMtqEntry(s.ctx(), text)) RefuseEntry(s.rs());
  s.set_current(kMtqEnabled);
  if (shell::IsLeaveKey(key)) return shell::LeaveMenu(s.rs(), key);
  return shell::KeyDone::kRefill;
}

template <bool Next>
shell::KeyDone StepEntry(Screen& s) {
  MtqContext& c = s.ctx();
  if (Next) {
    c.entry = c.entry >= c.entry_count ? 1 : c.entry + 1;
  } else {
    c.entry = c.entry <= 1 ? c.entry_count : c.entry - 1;
  }
  ShowMtqEntry(c);
  return shell::KeyDone::kRefill;
}

// Home goes to the entry's name, or to its flag while the entry is disabled and hides the name.
shell::KeyDone Home(Screen& s) {
  s.set_current(MtqEntryEnabled(s.ctx()) ? kMtqName : kMtqEnabled);
  return shell::KeyDone::kStay;
}

// The arrows count as a change of the codeplug wherever they are pressed.
shell::KeyDone MarkArrows(Screen& s, shell::KeyCode key) {
  if (IsStepKey(key)) s.rs().codeplug_state = shell::CodeplugChanged;
  return shell::KeyDone::kStay;
}

constexpr std::array<shell::ScreenKeyRow<MtqContext>, 4> kKeys = {{
    {shell::KeyF2, GotoEntry},
    {shell::KeyF3, StepEntry<false>},
    {shell::KeyF4, StepEntry<true>},
    {shell::KeyHome, Home},
}};

const shell::FieldScreenDef<MtqContext> kScreen = {
    .rules = {.set = shell::keybar::change_view::kMtq,
              .home = kMtqEnabled,
              .unknown_key = shell::UnknownKey::kNotDefined},
    .fields = MtqFieldTable(),
    .keys = kKeys,
    .draw = DrawBody,
    .before_key = MarkArrows,
};

}  // namespace

shell::KeyDone MtqScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                         shell::KeyBarSet caller_set) {
  if (image.radio_wide.model_class != kMtqModelClass) {
    shell::ErrorMessageBox(rs, shell::box::kNoMtqOnModel, shell::kBoxContinue);
    return shell::KeyDone::kSpent;
  }
  shell::ScreenScope scope(rs, shell::keybar::change_view::kMtq, kTag, caller_set);
  MtqContext context{image};
  const int count = image.personality.mtq_entry_count;
  context.entry_count =
      count >= 1 && count <= codeplug::kMtqEntryCount ? count : codeplug::kMtqEntryCount;
  ShowMtqEntry(context);
  Screen screen(rs, kScreen, context);
  return screen.Run();
}

}  // namespace zn::editor
