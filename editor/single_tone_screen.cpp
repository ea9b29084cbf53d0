/*
 * Runs the single-tone options screen on the codeplug image, with the field table supplying all
 * the editing.
 */
#include "editor/single_tone_screen.h"

#include "editor/editor_screen.h"
#include "editor/signalling_edit.h"
#include "editor/single_tone_fields.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

constexpr int kSet = 6;
constexpr std::string_view kTag = ":ST";
constexpr std::string_view kTitle = "SINGLETONE SIGNALING OPTIONS";
constexpr int kTitleColumn = 25;

void DrawBody(shell::RunState& rs, const SingleToneContext&) {
  DrawTitle(rs, kTitle, kTitleColumn);
}

const shell::FieldScreenDef<SingleToneContext> kScreen = {
    .rules = {.set = kSet, .home = kToneDuration},
    .fields = SingleToneFieldTable(),
    .draw = DrawBody,
};

}  // namespace

// The watch must start before the repair: it copies the settings as they came, so a repaired value
// marks the codeplug changed even if the user edits nothing. The repair in turn precedes the
// screen, so the fields are filled from corrected codes.
void SingleToneScreen(shell::RunState& rs, codeplug::CodeplugImage& image, int caller_set) {
  shell::ScreenScope scope(rs, kSet, kTag, caller_set);
  const SignallingChangeWatch watch(rs, image);
  RepairSingleToneSettings(image.radio_wide.single_tone);
  SingleToneContext context{.image = image};
  shell::FieldScreen<SingleToneContext> screen(rs, kScreen, context);
  screen.Run();
}

}  // namespace zn::editor
