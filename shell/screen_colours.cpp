/*
 * Lets the user step the monitor type and six colours and see each change at once. Tables of
 * fields and keys drive a generic FieldScreen: a step function proposes the next value as text,
 * and the check function turns that text into a setting and answers Redrawn, so everything is
 * painted again. The colours live in rs.config.colours and take effect there immediately, while F8
 * is what saves them. The context's monochrome flag decides whether the colour slots are shown.
 */
#include "shell/screen_colours.h"

#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/colour_schemes.h"
#include "shell/colours.h"
#include "shell/config_file.h"
#include "shell/field_screen.h"
#include "shell/header.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"

namespace zn::shell {
namespace {

constexpr std::string_view kTag = ":SCREEN";
constexpr std::string_view kColourMonitor = "Color";
// The leading blank makes it as wide as "Color". CheckMonitor compares the whole text, blank
// included.
constexpr std::string_view kMonoMonitor = " Mono";
constexpr int kMonitorField = 1;
constexpr int kFieldCount = 7;

// The monitor type shown is a working value, never stored.
struct ColourContext {
  RunState& rs;
  // Starts as what the display reports; CheckMonitor and F9 change it.
  bool monochrome = false;
};
using Screen = FieldScreen<ColourContext>;

std::string MonitorValue(const ColourContext& c) {
  return std::string(c.monochrome ? kMonoMonitor : kColourMonitor);
}
// With two values, up and down both lead to the other one. Nothing changes here: CheckMonitor
// applies the text.
Stepped StepMonitor(const ColourContext& c, std::string_view, bool) {
  return {std::string(c.monochrome ? kColourMonitor : kMonoMonitor)};
}
// The other monitor type brings its default colours, and the whole screen is drawn in them.
Checked CheckMonitor(ColourContext& c, std::string_view text) {
  // SetDefaults replaces the colours in force, so choices made in the slots before a change of
  // monitor type are lost unless saved.
  c.monochrome = text == kMonoMonitor;
  SetDefaults(c.rs, c.monochrome ? kDefaultsMono : kDefaultsColour);
  return Redrawn();
}

template <ColourRole R>
std::string ColourValue(const ColourContext& c) {
  return std::string(ColourName(RoleColour(c.rs, R)));
}
// On a monochrome display only MONITOR TYPE is shown.
int SlotAccess(const ColourContext& c) {
  return c.monochrome ? kFieldHidden : kFieldEditable;
}
template <ColourRole R>
Stepped StepSlot(const ColourContext& c, std::string_view, bool up) {
  // The stored number is stepped, but only its name is handed on; a name carries no blink bit, so
  // CheckSlot has to put it back.
  const int colour = c.rs.config.colours[static_cast<std::size_t>(R)];
  return {std::string(ColourName(StepColour(colour, R == kRoleBackground, up)))};
}
// The stepped colour takes effect at once: the screen is drawn again in it. A blinking
// foreground keeps blinking.
template <ColourRole R>
Checked CheckSlot(ColourContext& c, std::string_view text) {
  auto& colour = c.rs.config.colours[static_cast<std::size_t>(R)];
  // The background takes only the first eight names, so "   Dk Gray" is refused there.
  const int count = R == kRoleBackground ? 8 : 16;
  for (int n = 0; n < count; ++n) {
    // The names are compared with their padding, so the text must be exactly as ColourName gives
    // it.
    if (kColourNames[static_cast<std::size_t>(n)] != text) continue;
    // Blinking yellow, 1Eh, stepped up arrives as "     White", number 15, and is stored as 10h |
    // 0Fh = 1Fh. A background is stored without a blink bit.
    colour = static_cast<std::uint8_t>(R == kRoleBackground ? n : (colour & 0x10) | n);
    return Redrawn();
  }
  return Refused();
}

// With typing off, a value changes only by stepping, so the check functions meet texts made by the
// step functions.
FieldDescriptor Look(std::string_view label, std::size_t padded_to, int column, int row, int n) {
  return {.label = PadLabel(label, padded_to),
          .column = column,
          .row = row,
          .upper_case = true,
          .typing = false,
          .prompt = prompt::kArrowsToEnable,
          .help_topic = FieldTopic(topic::kConfigureScreen, n)};
}

template <ColourRole R>
FieldRow<ColourContext> SlotRow(std::string_view label, int row) {
  // The id follows from the row: rows 6 to 11 give ids 2 to 7, after MONITOR TYPE with id 1 on row
  // 5. A slot moved to another row changes its id and help topic too.
  return {.id = row - 4,
          .look = Look(label, 21, 5, row, row - 4),
          .fill = ColourValue<R>,
          .access = SlotAccess,
          .check = CheckSlot<R>,
          .step = StepSlot<R>};
}

const std::array<FieldRow<ColourContext>, kFieldCount> kFields = {{
    {.id = kMonitorField,
     .look = Look("MONITOR TYPE", 27, 4, 5, kMonitorField),
     .fill = MonitorValue,
     .check = CheckMonitor,
     .step = StepMonitor},
    SlotRow<kRoleText>("Text", 6),
    SlotRow<kRoleStatusLine>("Status Line", 7),
    SlotRow<kRoleMessageLine>("Message Line", 8),
    SlotRow<kRoleHighlight>("Highlight", 9),
    SlotRow<kRoleBackground>("Background", 10),
    SlotRow<kRoleScreenOutline>("Screen Outline", 11),
}};

void DrawHeader(RunState& rs) {
  SetNormalColours(rs);
  rs.tty.SelectWindow(FullScreen);
  rs.tty.ClearWindow();
  rs.status_lines[1] = "Status Lines";  // so the Status Line colour can be seen
  // kKept shows the lines as they stand in rs.status_lines, so the sample text must be set before
  // this call.
  ShowStatus(rs, false, false, status::kKept);
  ShowPrompt(rs, prompt::kArrowsToEnable);
  DrawTagLine(rs);
  DrawModelLine(rs);
  DrawFrame(rs);
}

// The whole screen in the colours as they now are.
void DrawBody(RunState& rs, const ColourContext&) {
  // Leaves the full screen selected, which is why the body window is chosen after it.
  DrawHeader(rs);
  Tty& tty = rs.tty;
  tty.SelectWindow(BodyWindow);
  SetNormalColours(rs);
  tty.GotoXY(32, 2);
  tty.WriteText("CONFIGURE SCREEN");
  tty.GotoXY(32, 3);
  // C4h is the horizontal line of the PC character set; 16 of them underline the 16 characters of
  // the title.
  tty.WriteText(std::string(16, '\xC4'));
  rs.screen.SetBorder(static_cast<std::uint8_t>(RoleColour(rs, kRoleBackground)));
  DrawKeyBar(rs, keybar::setup::kScreenColours);
  // Selected again after the key bar, so that what is drawn next lands in the body window.
  tty.SelectWindow(BodyWindow);
}

// Home, and F8 after saving, go to the first colour slot (MONITOR TYPE when there is none).
KeyDone FirstSlot(Screen& s) {
  // From field 1 this gives field 2 on a colour monitor; in monochrome the slots are hidden.
  s.set_current(NextField(s.fields(), kMonitorField, kFieldCount));
  return KeyDone::kStay;
}

KeyDone Save(Screen& s) {
  FirstSlot(s);
  SaveConfig(s.rs());
  return KeyDone::kStay;
}

KeyDone ResetDefaults(Screen& s) {
  RunState& rs = s.rs();
  SetDefaults(rs, kDefaultsColours);
  // Goes back to what the display reports, dropping a monitor type chosen by stepping.
  s.ctx().monochrome = rs.display.Monochrome();
  // MONITOR TYPE is the one field shown in both modes, so the current field cannot end up hidden.
  s.set_current(kMonitorField);
  return KeyDone::kRedraw;
}

KeyDone Help(Screen& s) {
  HelpScreen(s.rs(), s.field(s.current()).help_topic, keybar::setup::kScreenColours, s.key());
  // The help screen has drawn over this one, so it must be painted again.
  return KeyDone::kRedraw;
}

constexpr std::array<ScreenKeyRow<ColourContext>, 5> kKeys = {{
    {KeyHome, FirstSlot},
    {KeyF8, Save},
    {KeyF9, ResetDefaults},
    {KeyF1, Help},
    {KeyShiftF1, Help},
}};

// Built from kFields, which is defined earlier in the same file and is therefore initialised
// first.
const FieldScreenDef<ColourContext> kScreen = {
    .rules = {.set = keybar::setup::kScreenColours,
              .home = kMonitorField,
              .marks_codeplug = false,
              .digit_arrows = false,
              .print_radio_lines = false,
              .unknown_key = UnknownKey::kNotValid},
    .fields = kFields,
    .keys = kKeys,
    .draw = DrawBody,
};

}  // namespace

std::string_view ColourName(int colour) {
  // The mask drops the blink bit, so 1Eh shows as "    Yellow", and keeps the index within the
  // sixteen names.
  return kColourNames[static_cast<std::size_t>(colour & 0x0F)];
}

int StepColour(int colour, bool background, bool up) {
  // Adding 7 modulo 8 is one step down without going negative: 0 goes down to 7, and 7 up to 0.
  if (background) return ((colour & 0x07) + (up ? 1 : 7)) % 8;
  const int blink = colour & 0x10;
  // Only the low four bits wrap: 10h stepped down gives 1Fh, still blinking.
  return blink | (((colour & 0x0F) + (up ? 1 : 15)) % 16);
}

KeyDone ScreenColours(RunState& rs, KeyBarSet set) {
  // Declared first and so destroyed last, after the field screen and its context are gone.
  ScreenScope scope(rs, keybar::setup::kScreenColours, kTag, set);
  ColourContext context{rs, rs.display.Monochrome()};
  Screen screen(rs, kScreen, context);
  return screen.Run();
}

}  // namespace zn::shell
