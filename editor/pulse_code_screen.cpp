/*
 * Runs the pulse-code options as a field screen over the decoded codeplug: PulseCodeScreen opens
 * the screen scope, repairs the settings and hands control to FieldScreen, which works from the
 * table in kScreen.
 */
#include "editor/pulse_code_screen.h"

#include "editor/editor_screen.h"
#include "editor/pulse_code_fields.h"
#include "editor/signalling_edit.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

constexpr std::string_view kTag = ":PCD";
constexpr std::string_view kTitle = "PULSE-CODE SIGNALING OPTIONS";
constexpr int kTitleColumn = 25;

void DrawBody(shell::RunState& rs, const PulseCodeContext&) {
  DrawTitle(rs, kTitle, kTitleColumn);
}

const shell::FieldScreenDef<PulseCodeContext> kScreen = {
    .rules = {.set = shell::keybar::change_view::kPrintScreen, .home = kUnitId},
    .fields = PulseCodeFieldTable(),
    .draw = DrawBody,
};

}  // namespace

shell::KeyDone PulseCodeScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                               shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::change_view::kPrintScreen, kTag, caller_set);
  // The watch is built before the repair, so it starts from the settings as they came in; the
  // scope, built first, is destroyed last.
  const SignallingChangeWatch watch(rs, image);
  PulseCodeContext context{.image = image, .mode_count = image.personality.decoded_modes};
  RepairPulseCodeSettings(image, context.mode_count);
  shell::FieldScreen<PulseCodeContext> screen(rs, kScreen, context);
  return screen.Run();
}

}  // namespace zn::editor
