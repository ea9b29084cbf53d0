#include "editor/radio_wide_screen.h"

#include "editor/editor_screen.h"
#include "editor/further_screens.h"
#include "editor/radio_wide_fields.h"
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
  rs.tty.GotoXY(35, 6);
  rs.tty.WriteText("W");
  rs.tty.GotoXY(33, 7);
  rs.tty.WriteText("MHz");
}

// After a screen opened from here has run, this one is drawn again.
shell::KeyDone AfterFurther(shell::RunState& rs, bool ran) {
  if (rs.key == shell::KeyQuit) return shell::KeyDone::kStay;
  rs.key = shell::KeyRedraw;
  return ran ? shell::KeyDone::kRedraw : shell::KeyDone::kStay;
}

shell::KeyDone Mtq(Screen& s) {
  RadioWideContext& c = s.ctx();
  shell::RunState& rs = s.rs();
  if (c.image.radio_wide.mtq == 0) {
    shell::ErrorMessageBox(rs, shell::box::kMtqDisabled, shell::kBoxContinue);
    return AfterFurther(rs, false);
  }
  return AfterFurther(rs, OpenMtqScreen(rs, c.image, shell::keybar::change_view::kRadioWide));
}

shell::KeyDone ScanOptions(Screen& s) {
  RadioWideContext& c = s.ctx();
  shell::RunState& rs = s.rs();
  const codeplug::RadioWideRecord& r = c.image.radio_wide;
  if (r.model_class == 0 && r.scan_available == 0) {
    shell::ErrorMessageBox(rs, shell::box::kNoScanOnModel, shell::kBoxContinue);
    return AfterFurther(rs, false);
  }
  return AfterFurther(rs,
                      OpenRadioWideScanScreen(rs, c.image, shell::keybar::change_view::kRadioWide));
}

shell::KeyDone Signalling(Screen& s) {
  RadioWideContext& c = s.ctx();
  shell::RunState& rs = s.rs();
  return AfterFurther(rs,
                      OpenSignallingOptions(rs, c.image, shell::keybar::change_view::kRadioWide));
}

constexpr std::array<shell::ScreenKeyRow<RadioWideContext>, 3> kKeys = {{
    {shell::KeyF3, Mtq},
    {shell::KeyF7, ScanOptions},
    {shell::KeyF8, Signalling},
}};

const shell::FieldScreenDef<RadioWideContext> kScreen = {
    .rules = {.set = shell::keybar::change_view::kRadioWide, .home = kTimeOutTimer},
    .fields = RadioWideFieldTable(),
    .keys = kKeys,
    .draw = DrawBody,
};

}  // namespace

void RadioWideScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                     shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::change_view::kRadioWide, kTag, caller_set);
  RepairRadioWideOptions(image);
  ShowModelNumber(rs, image.personality.model_number);
  RadioWideContext context{image};
  Screen screen(rs, kScreen, context);
  screen.Run();
}

}  // namespace zn::editor
