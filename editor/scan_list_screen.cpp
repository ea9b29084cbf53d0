#include "editor/scan_list_screen.h"

#include <algorithm>
#include <array>

#include "codeplug/number_text.h"
#include "editor/editor_screen.h"
#include "editor/scan_list_fields.h"
#include "shell/colours.h"
#include "shell/field_screen.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

using Screen = shell::FieldScreen<ScanListContext>;

constexpr std::string_view kTag = ":SCAN LIST";
constexpr std::string_view kTitle = "MODE SLAVED SCAN LIST";
// The heading stands on the row above the members (column 57, rows 7 to 14), which would
// overwrite it on their first row.
constexpr int kMembersHeadingColumn = 55;
constexpr int kMembersHeadingRow = 6;
constexpr int kOthersHeadingRow = 8;
// The numbers of the other modes on the list: 2 characters, 3 columns apart, from column 3 of
// body row 9, a new row after column 49, in the area that is cleared before each mode is shown.
constexpr int kOthersFirstColumn = 3;
constexpr int kOthersLastColumn = 49;
constexpr int kOthersFirstRow = 9;
constexpr int kOthersLastRow = 15;
constexpr int kOthersClearedTo = 51;
constexpr int kOthersSpacing = 3;

void DrawBody(shell::RunState& rs, const ScanListContext&) {
  DrawTitle(rs, kTitle, CentredColumn(kTitle));
  rs.tty.GotoXY(kMembersHeadingColumn, kMembersHeadingRow);
  rs.tty.WriteText("NON-PRIORITY MODES:");
  rs.tty.GotoXY(kOthersFirstColumn, kOthersHeadingRow);
  rs.tty.WriteText("OTHER MODE(S) USING THIS LIST:");
}

void ClearOthers(shell::Tty& tty) {
  for (int row = kOthersFirstRow; row <= kOthersLastRow; ++row) {
    tty.GotoXY(kOthersFirstColumn, row);
    tty.WriteText(std::string(kOthersClearedTo - kOthersFirstColumn + 1, ' '));
  }
}

// Every other mode slaved to the same list as the mode shown, or "None.".
void ListOtherModes(shell::RunState& rs, ScanListContext& c) {
  shell::Tty& tty = rs.tty;
  ClearOthers(tty);
  const int list = SlavedList(c.image, c.mode);
  int column = kOthersFirstColumn;
  int row = kOthersFirstRow;
  bool any = false;
  for (int n = 1; n <= c.mode_count && list != 0; ++n) {
    if (n == c.mode || SlavedList(c.image, n) != list) continue;
    if (column > kOthersLastColumn) {
      column = kOthersFirstColumn;
      ++row;
    }
    tty.GotoXY(column, row);
    tty.WriteText(codeplug::FormatText("%2d", n));
    column += kOthersSpacing;
    any = true;
  }
  if (!any) {
    tty.GotoXY(kOthersFirstColumn, kOthersFirstRow);
    tty.WriteText("None.");
  }
}

shell::KeyDone GotoMode(Screen& s) {
  s.field(kScanMode).value = "  ";
  s.set_current(kScanMode);
  s.DrawValue(kScanMode);
  return shell::KeyDone::kStay;
}

template <bool Next>
shell::KeyDone StepMode(Screen& s) {
  ScanListContext& c = s.ctx();
  if (Next) {
    c.mode = c.mode >= c.mode_count ? 1 : c.mode + 1;
  } else {
    c.mode = c.mode <= 1 ? c.mode_count : c.mode - 1;
  }
  s.set_current(kListNumber);
  return shell::KeyDone::kRefill;
}

constexpr std::array<shell::ScreenKeyRow<ScanListContext>, 3> kKeys = {{
    {shell::KeyF2, GotoMode},
    {shell::KeyF3, StepMode<false>},
    {shell::KeyF4, StepMode<true>},
}};

const shell::FieldScreenDef<ScanListContext> kScreen = {
    .rules = {.set = shell::keybar::change_view::kScanList, .home = kListNumber},
    .fields = ScanListFieldTable(),
    .keys = kKeys,
    .draw = DrawBody,
    .before_fields = ListOtherModes,
};

}  // namespace

shell::KeyDone ScanListScreen(shell::RunState& rs, codeplug::CodeplugImage& image, int mode,
                              shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::change_view::kScanList, kTag, caller_set);
  ShowModelNumber(rs, image.personality.model_number);
  ScanListContext context{image};
  context.mode_count = std::clamp(image.personality.decoded_modes, 1, codeplug::kMaxModes);
  context.mode = std::clamp(mode, 1, context.mode_count);
  Screen screen(rs, kScreen, context);
  return screen.Run();
}

}  // namespace zn::editor
