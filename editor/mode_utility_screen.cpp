#include "editor/mode_utility_screen.h"

#include <array>
#include <chrono>

#include "editor/editor_screen.h"
#include "editor/mode_utility_execute.h"
#include "editor/mode_utility_fields.h"
#include "shell/field_screen.h"
#include "shell/input.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

using Screen = shell::FieldScreen<ModeUtilityContext>;

constexpr std::string_view kTag = ":UTILITY";
constexpr std::string_view kTitle = "MODE UTILITY";
constexpr int kTitleColumn = 33;
constexpr auto kPleaseWaitTime = std::chrono::seconds(1);

void DrawBody(shell::RunState& rs, const ModeUtilityContext&) {
  DrawTitle(rs, kTitle, kTitleColumn);
}

// Enter or Tab on a newly chosen operation sets it up before the cursor moves on.
shell::KeyDone BeforeKey(Screen& s, shell::KeyCode key) {
  ModeUtilityContext& c = s.ctx();
  const bool leaves = key == shell::KeyEnter || key == shell::KeyTab;
  if (!leaves || s.current() != kUtility || c.execute_mark) return shell::KeyDone::kStay;
  SetUpOperation(c);
  return shell::KeyDone::kRefill;
}

// F8 EXECUTE UTILITY: once done, the operation is set up again from the new mode count.
shell::KeyDone Execute(Screen& s) {
  shell::RunState& rs = s.rs();
  ModeUtilityContext& c = s.ctx();
  if (!c.execute_mark) return shell::KeyDone::kStay;
  const Execution done = ExecuteModeUtility(rs, c);
  switch (done.kind) {
    case Execution::kRefused:
      RefuseEntry(rs);
      s.set_current(done.field);
      return shell::KeyDone::kSpent;
    case Execution::kAbandoned:
      return shell::KeyDone::kSpent;
    case Execution::kDone:
      break;
  }
  shell::ShowStatusMessage(rs, shell::status::kPleaseWait);
  shell::Delay(rs, kPleaseWaitTime);
  shell::ClearStatus(rs);
  SetUpOperation(c);
  s.set_current(kUtility);
  return shell::KeyDone::kRefill;
}

// Home and F5 have no meaning here.
shell::KeyDone NotValid(Screen& s) {
  RefuseEntry(s.rs());
  return shell::KeyDone::kSpent;
}

constexpr std::array<shell::ScreenKeyRow<ModeUtilityContext>, 3> kKeys = {{
    {shell::KeyF8, Execute},
    {shell::KeyHome, NotValid},
    {shell::KeyF5, NotValid},
}};

const shell::FieldScreenDef<ModeUtilityContext> kScreen = {
    .rules = {.set = shell::keybar::change_view::kModeUtility,
              .home = kUtility,
              .marks_codeplug = false,
              .unknown_key = shell::UnknownKey::kNotValid},
    .fields = ModeUtilityFieldTable(),
    .keys = kKeys,
    .draw = DrawBody,
    .before_key = BeforeKey,
};

}  // namespace

shell::KeyDone ModeUtilityScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                                 shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::change_view::kModeUtility, kTag, caller_set);
  ModeUtilityContext context{image};
  SetUpOperation(context);
  Screen screen(rs, kScreen, context);
  return screen.Run();
}

}  // namespace zn::editor
