#include "editor/mode_screen.h"

#include <algorithm>

#include "editor/editor_screen.h"
#include "editor/mode_fields.h"
#include "editor/mode_utility_screen.h"
#include "editor/scan_list_screen.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/colours.h"
#include "shell/field_screen.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

using Screen = shell::FieldScreen<ModeContext>;

constexpr std::string_view kTag = ":MODE";
constexpr std::string_view kTitle = "MODE CONFIGURATION";
constexpr int kTitleColumn = 31;
constexpr std::uint8_t kModeSlave = 1;
// The code fields lie in the left half of body rows 11 to 13.
constexpr int kCodeAreaFirstRow = 11;
constexpr int kCodeAreaLastRow = 13;
constexpr int kCodeAreaWidth = 39;

int ModeCount(const codeplug::CodeplugImage& image) {
  return std::clamp(image.personality.decoded_modes, 1, codeplug::kMaxModes);
}

void DrawBody(shell::RunState& rs, const ModeContext&) {
  DrawTitle(rs, kTitle, kTitleColumn);
}

// Before mode c.mode is shown: its squelch repaired, the code area and the status area emptied.
void BeforeFields(shell::RunState& rs, ModeContext& c) {
  RepairModeSquelch(c.record());
  shell::Tty& tty = rs.tty;
  for (int row = kCodeAreaFirstRow; row <= kCodeAreaLastRow; ++row) {
    tty.GotoXY(1, row);
    tty.WriteText(std::string(kCodeAreaWidth, ' '));
  }
  shell::ClearStatus(rs);
}

// F2 GOTO MODE: the mode number is typed into the emptied MODE field.
shell::KeyDone GotoMode(Screen& s) {
  s.field(kModeNumber).value = "   ";
  s.set_current(kModeNumber);
  return shell::KeyDone::kStay;
}

// F3 PREVIOUS and F4 NEXT, wrapping; the cursor comes down to the frequencies.
shell::KeyDone StepMode(Screen& s, bool next) {
  ModeContext& c = s.ctx();
  if (next) {
    c.mode = c.mode >= c.mode_count ? 1 : c.mode + 1;
  } else {
    c.mode = c.mode <= 1 ? c.mode_count : c.mode - 1;
  }
  s.set_current(std::max(s.current(), int{kRxFrequency}));
  return shell::KeyDone::kRefill;
}
shell::KeyDone PreviousMode(Screen& s) {
  return StepMode(s, false);
}
shell::KeyDone NextMode(Screen& s) {
  return StepMode(s, true);
}

// F6 SCAN LIST: a mode's list belongs to radios whose modes are slaved to lists.
shell::KeyDone ScanList(Screen& s) {
  shell::RunState& rs = s.rs();
  ModeContext& c = s.ctx();
  if (c.image.radio_wide.non_priority_modes != kModeSlave) {
    shell::ErrorMessageBox(rs, shell::box::kScanListNeedsModeSlave, shell::kBoxContinue);
    return shell::KeyDone::kSpent;
  }
  return ScanListScreen(rs, c.image, c.mode, shell::keybar::change_view::kMode);
}

// F8 MODE UTILITY may add or remove modes: the count is taken again.
shell::KeyDone ModeUtility(Screen& s) {
  shell::RunState& rs = s.rs();
  ModeContext& c = s.ctx();
  const shell::KeyDone done = ModeUtilityScreen(rs, c.image, shell::keybar::change_view::kMode);
  if (shell::Leaves(done)) return done;
  c.mode_count = ModeCount(c.image);
  c.mode = std::min(c.mode, c.mode_count);
  return shell::KeyDone::kRedraw;
}

constexpr std::array<shell::ScreenKeyRow<ModeContext>, 5> kKeys = {{
    {shell::KeyF2, GotoMode},
    {shell::KeyF3, PreviousMode},
    {shell::KeyF4, NextMode},
    {shell::KeyF6, ScanList},
    {shell::KeyF8, ModeUtility},
}};

const shell::FieldScreenDef<ModeContext> kScreen = {
    .rules = {.set = shell::keybar::change_view::kMode, .home = kRxFrequency},
    .fields = ModeFieldTable(),
    .keys = kKeys,
    .draw = DrawBody,
    .before_fields = BeforeFields,
};

}  // namespace

shell::KeyDone ModeScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                          shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::change_view::kMode, kTag, caller_set);
  ModeContext context{image};
  context.mode_count = ModeCount(image);
  ShowModelNumber(rs, image.personality.model_number);
  Screen screen(rs, kScreen, context);
  return screen.Run();
}

}  // namespace zn::editor
