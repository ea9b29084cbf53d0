/*
 * Edits the DTMF settings in place inside the codeplug image. They are prepared before the field
 * screen is built, settled each time before the fields are filled, and finished once the screen
 * has ended, so every way out of Run passes through FinishDtmfSettings.
 */
#include "editor/dtmf_screen.h"

#include "editor/dtmf_fields.h"
#include "editor/editor_screen.h"
#include "editor/signalling_edit.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

constexpr std::string_view kTag = ":DTMF";
constexpr std::string_view kTitle = "DTMF SIGNALING OPTIONS";
// CentredColumn would give 29 for these 22 characters, so using it here would move the title.
constexpr int kTitleColumn = 28;

void DrawBody(shell::RunState& rs, const DtmfContext&) {
  DrawTitle(rs, kTitle, kTitleColumn);
}

void Settle(shell::RunState&, DtmfContext& c) {
  SettleDtmfSettings(c.image.radio_wide.dtmf);
}

const shell::FieldScreenDef<DtmfContext> kScreen = {
    .rules = {.set = shell::keybar::change_view::kPrintScreen, .home = kInterconnect},
    .fields = DtmfFieldTable(),
    .draw = DrawBody,
    .before_fields = Settle,
};

}  // namespace

shell::KeyDone DtmfScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                          shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::change_view::kPrintScreen, kTag, caller_set);
  // Constructed before PrepareDtmfSettings alters the settings, and alive until after
  // FinishDtmfSettings.
  const SignallingChangeWatch watch(rs, image);
  codeplug::DtmfSettings& settings = image.radio_wide.dtmf;
  PrepareDtmfSettings(settings);
  DtmfContext context{.image = image};
  shell::FieldScreen<DtmfContext> screen(rs, kScreen, context);
  const shell::KeyDone done = screen.Run();
  // The screen ends only with F10 or Esc: the settings are finished as the fields left them.
  FinishDtmfSettings(settings);
  return done;
}

}  // namespace zn::editor
