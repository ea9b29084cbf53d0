/*
 * Runs the radio-wide scan options as a field screen over the decoded codeplug, with the fields
 * that suit the model's class; accepted edits go straight into the caller's image.
 */
#include "editor/scan_options_screen.h"

#include "editor/editor_screen.h"
#include "editor/scan_options_fields.h"
#include "shell/field_screen.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

constexpr std::string_view kTag = ":RW SCAN";
constexpr std::string_view kTitle = "RADIO-WIDE SCAN OPTIONS";
constexpr int kTitleColumn = 30;

void DrawBody(shell::RunState& rs, const ScanOptionsContext&) {
  DrawTitle(rs, kTitle, kTitleColumn);
}

}  // namespace

shell::KeyDone RadioWideScanScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                                   shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::change_view::kPrintScreen, kTag, caller_set);
  // Built on each call because the field table depends on the model class of this image. Home is
  // field 2, since field 1 is just a heading.
  const shell::FieldScreenDef<ScanOptionsContext> def = {
      .rules = {.set = shell::keybar::change_view::kPrintScreen, .home = kNonPriorityModes},
      .fields = ScanOptionsFieldTable(image.radio_wide.model_class),
      .draw = DrawBody,
  };
  ScanOptionsContext context{image};
  shell::FieldScreen<ScanOptionsContext> screen(rs, def, context);
  return screen.Run();
}

}  // namespace zn::editor
