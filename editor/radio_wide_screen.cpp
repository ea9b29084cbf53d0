/*
 * Runs the radio-wide configuration screen and opens three further screens from it.
 * RadioWideScreen repairs the options, then gives FieldScreen the field table, the key table and
 * the context; a key in kKeys calls its handler, which reaches the same image through that
 * context. A handler either shows a box and returns kSpent, or returns the result of the screen it
 * opened.
 */
#include "editor/radio_wide_screen.h"

#include "editor/editor_screen.h"
#include "editor/mtq_screen.h"
#include "editor/radio_wide_fields.h"
#include "editor/scan_options_screen.h"
#include "editor/signalling_screen.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/field_screen.h"
#include "shell/message_box.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

using Screen = shell::FieldScreen<RadioWideContext>;

constexpr std::string_view kTag = ":RADIO";
constexpr std::string_view kTitle = "RADIO-WIDE CONFIGURATION";
constexpr int kTitleColumn = 28;

void DrawBody(shell::RunState& rs, const RadioWideContext&) {
  DrawTitle(rs, kTitle, kTitleColumn);
  // The units stand to the right of the power and band values on rows 6 and 7, so they must move
  // with those fields.
  rs.tty.GotoXY(35, 6);
  rs.tty.WriteText("W");
  rs.tty.GotoXY(33, 7);
  rs.tty.WriteText("MHz");
}

// The screens opened from here: this one is drawn again after them (what they return).
constexpr shell::KeyBarSet kSet = shell::keybar::change_view::kRadioWide;

shell::KeyDone Mtq(Screen& s) {
  RadioWideContext& c = s.ctx();
  if (c.image.radio_wide.mtq == 0) {
    shell::ErrorMessageBox(s.rs(), shell::box::kMtqDisabled, shell::kBoxContinue);
    return shell::KeyDone::kSpent;
  }
  return MtqScreen(s.rs(), c.image, kSet);
}

shell::KeyDone ScanOptions(Screen& s) {
  RadioWideContext& c = s.ctx();
  const codeplug::RadioWideRecord& r = c.image.radio_wide;
  // scan_available matters only for model class 0; the other classes open the scan screen without
  // it.
  if (r.model_class == 0 && r.scan_available == 0) {
    shell::ErrorMessageBox(s.rs(), shell::box::kNoScanOnModel, shell::kBoxContinue);
    return shell::KeyDone::kSpent;
  }
  return RadioWideScanScreen(s.rs(), c.image, kSet);
}

shell::KeyDone Signalling(Screen& s) {
  return SignallingScreen(s.rs(), s.ctx().image, kSet);
}

constexpr std::array<shell::ScreenKeyRow<RadioWideContext>, 3> kKeys = {{
    {shell::KeyF3, Mtq},
    {shell::KeyF7, ScanOptions},
    {shell::KeyF8, Signalling},
}};

// The home field is the time-out timer because the five fields before it are only shown, not
// edited.
const shell::FieldScreenDef<RadioWideContext> kScreen = {
    .rules = {.set = kSet, .home = kTimeOutTimer},
    .fields = RadioWideFieldTable(),
    .keys = kKeys,
    .draw = DrawBody,
};

}  // namespace

shell::KeyDone RadioWideScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                               shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, kSet, kTag, caller_set);
  RepairRadioWideOptions(image);
  ShowModelNumber(rs, image.personality.model_number);
  RadioWideContext context{image};
  Screen screen(rs, kScreen, context);
  return screen.Run();
}

}  // namespace zn::editor
