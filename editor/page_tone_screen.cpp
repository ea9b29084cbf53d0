#include "editor/page_tone_screen.h"

#include "editor/editor_screen.h"
#include "editor/page_tone_fields.h"
#include "editor/signalling_edit.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

constexpr std::string_view kTag = ":PTII";
constexpr std::string_view kTitle = "PAGE TONE II SIGNALING OPTIONS";
constexpr int kTitleColumn = 22;

void DrawBody(shell::RunState& rs, const PageToneContext&) {
  DrawTitle(rs, kTitle, kTitleColumn);
}

void Settle(shell::RunState&, PageToneContext& c) {
  SettlePageToneSettings(c.image.radio_wide.page_tone);
}

const shell::FieldScreenDef<PageToneContext> kScreen = {
    .rules = {.set = shell::keybar::change_view::kPrintScreen, .home = kToneA},
    .fields = PageToneFieldTable(),
    .draw = DrawBody,
    .before_fields = Settle,
};

}  // namespace

shell::KeyDone PageToneScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                              shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::change_view::kPrintScreen, kTag, caller_set);
  const SignallingChangeWatch watch(rs, image);
  RepairPageToneSettings(image.radio_wide.page_tone);
  PageToneContext context{.image = image};
  shell::FieldScreen<PageToneContext> screen(rs, kScreen, context);
  return screen.Run();
}

}  // namespace zn::editor
