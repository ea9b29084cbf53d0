/*
 * Runs the tone options screen: it sets up the key bar scope and the change watch, repairs the
 * stored settings, then lets the field screen work on the caller's image through a context that
 * refers to it.
 */
#include "editor/single_tone_screen.h"

#include "editor/editor_screen.h"
#include "editor/signalling_edit.h"
#include "editor/single_tone_fields.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

constexpr std::string_view kTag = ":ST";
constexpr std::string_view kTitle = "SINGLETONE SIGNALING OPTIONS";
constexpr int kTitleColumn = 25;

void DrawBody(shell::RunState& rs, const SingleToneContext&) {
  DrawTitle(rs, kTitle, kTitleColumn);
}

const shell::FieldScreenDef<SingleToneContext> kScreen = {
    .rules = {.set = shell::keybar::change_view::kPrintScreen, .home = kToneDuration},
    .fields = SingleToneFieldTable(),
    .draw = DrawBody,
};

}  // namespace

shell::KeyDone SingleToneScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                                shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::change_view::kPrintScreen, kTag, caller_set);
  const SignallingChangeWatch watch(rs, image);
  // Has to come before the fields are filled: a stored duration of 0 would otherwise show as 0.0.
  RepairSingleToneSettings(image.radio_wide.single_tone);
  SingleToneContext context{.image = image};
  shell::FieldScreen<SingleToneContext> screen(rs, kScreen, context);
  return screen.Run();
}

}  // namespace zn::editor
