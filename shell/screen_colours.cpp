#include "shell/screen_colours.h"

#include "shell/colour_schemes.h"
#include "shell/colours.h"
#include "shell/config_file.h"
#include "shell/fields.h"
#include "shell/header.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/screen_print.h"

namespace zn::shell {
namespace {

constexpr int kScreenSet = 5;
constexpr std::string_view kTag = ":SCREEN";
constexpr int kHelpTopicBase = 9700;
constexpr int kArrowsPrompt = 5;
constexpr int kNotValidEntry = 20;
constexpr std::string_view kColourMonitor = "Color";
constexpr std::string_view kMonoMonitor = " Mono";
constexpr int kMonitorField = 1;
constexpr int kFieldCount = 7;
constexpr int kNoSlot = -1;

struct FieldSpec {
  std::string_view label;
  std::size_t padded_to;
  int column;
  int row;
  int slot;
};

constexpr std::array<FieldSpec, kFieldCount> kFieldSpecs = {
    FieldSpec{"MONITOR TYPE", 27, 4, 5, kNoSlot},
    FieldSpec{"Text", 21, 5, 6, kRoleText},
    FieldSpec{"Status Line", 21, 5, 7, kRoleStatusLine},
    FieldSpec{"Message Line", 21, 5, 8, kRoleMessageLine},
    FieldSpec{"Highlight", 21, 5, 9, kRoleHighlight},
    FieldSpec{"Background", 21, 5, 10, kRoleBackground},
    FieldSpec{"Screen Outline", 21, 5, 11, kRoleScreenOutline},
};

struct ColourScreen {
  FieldList fields;
  bool monochrome = false;  // the monitor type shown: a working value, never stored
  int current = kMonitorField;
};

const FieldSpec& SpecOf(int n) {
  return kFieldSpecs[static_cast<std::size_t>(n - 1)];
}

// Values and accesses from the slots: on a monochrome display only MONITOR TYPE is shown.
void FillFields(const RunState& rs, ColourScreen& s) {
  for (int n = 1; n <= kFieldCount; ++n) {
    FieldDescriptor& f = s.fields[static_cast<std::size_t>(n - 1)];
    const FieldSpec& spec = SpecOf(n);
    if (spec.slot == kNoSlot) {
      f.value = s.monochrome ? kMonoMonitor : kColourMonitor;
      f.access = kFieldEditable;
    } else {
      f.value = ColourName(RoleColour(rs, static_cast<ColourRole>(spec.slot)));
      f.access = s.monochrome ? kFieldHidden : kFieldEditable;
    }
  }
}

ColourScreen BuildScreen(const RunState& rs) {
  ColourScreen s;
  s.monochrome = rs.display.Monochrome();
  for (int n = 1; n <= kFieldCount; ++n) {
    const FieldSpec& spec = SpecOf(n);
    FieldDescriptor f;
    f.label = PadLabel(spec.label, spec.padded_to);
    f.column = spec.column;
    f.row = spec.row;
    f.upper_case = true;
    f.typing = false;
    f.prompt = kArrowsPrompt;
    f.help_topic = kHelpTopicBase + n;
    s.fields.push_back(f);
  }
  FillFields(rs, s);
  s.current = NextField(s.fields, 0, kFieldCount);
  return s;
}

void DrawHeader(RunState& rs) {
  SetNormalColours(rs);
  rs.tty.SelectWindow(FullScreen);
  rs.tty.ClearWindow();
  rs.status_lines[1] = "Status Lines";  // so the Status Line colour can be seen
  ShowStatus(rs, false, false, -1);
  ShowPrompt(rs, kArrowsPrompt);
  DrawTagLine(rs);
  DrawModelLine(rs);
  DrawFrame(rs);
}

void DrawTitle(RunState& rs) {
  Tty& tty = rs.tty;
  tty.SelectWindow(BodyWindow);
  SetNormalColours(rs);
  tty.GotoXY(32, 2);
  tty.WriteText("CONFIGURE SCREEN");
  tty.GotoXY(32, 3);
  tty.WriteText(std::string(16, '\xC4'));
  rs.screen.SetBorder(static_cast<std::uint8_t>(RoleColour(rs, kRoleBackground)));
}

// The whole screen in the colours as they now are.
void DrawScreen(RunState& rs, const ColourScreen& s) {
  DrawHeader(rs);
  DrawTitle(rs);
  DrawFields(rs, s.fields, 1, kFieldCount, false);
  DotFillValues(rs, s.fields, 1, kFieldCount);
  DrawKeyBar(rs, kScreenSet);
  const FieldDescriptor& f = s.fields[static_cast<std::size_t>(s.current - 1)];
  rs.tty.GotoXY(ValueColumn(f), ValueRow(f));
}

void SwitchMonitorType(RunState& rs, ColourScreen& s) {
  s.monochrome = !s.monochrome;
  SetDefaults(rs, s.monochrome ? kDefaultsMono : kDefaultsColour);
  FillFields(rs, s);
  DrawScreen(rs, s);
}

void StepSlot(RunState& rs, ColourScreen& s, bool up) {
  const int slot = SpecOf(s.current).slot;
  auto& colour = rs.config.colours[static_cast<std::size_t>(slot)];
  colour = static_cast<std::uint8_t>(StepColour(colour, slot == kRoleBackground, up));
  FillFields(rs, s);
  DrawScreen(rs, s);
}

void Arrow(RunState& rs, ColourScreen& s, bool up) {
  if (s.current == kMonitorField) {
    SwitchMonitorType(rs, s);
  } else {
    StepSlot(rs, s, up);
  }
}

void ResetDefaults(RunState& rs, ColourScreen& s) {
  SetDefaults(rs, kDefaultsColours);
  s.monochrome = rs.display.Monochrome();
  FillFields(rs, s);
  s.current = kMonitorField;
  DrawScreen(rs, s);
}

// With the page header, without the radio lines, ending the sheet; then this screen's key bar.
void PrintScreen(RunState& rs) {
  ScreenPrint(rs, false, true, true, kScreenSet);
}

void ActOnKey(RunState& rs, ColourScreen& s) {
  switch (rs.key) {
    case KeyUp:
    case KeyDown:
      Arrow(rs, s, rs.key == KeyUp);
      break;
    case KeyEnter:
    case KeyTab:
      s.current = NextField(s.fields, s.current, kFieldCount);
      break;
    case KeyShiftTab:
      s.current = PrevField(s.fields, s.current, kFieldCount);
      break;
    case KeyHome:
      s.current = NextField(s.fields, kMonitorField, kFieldCount);
      break;
    case KeyF5:
      PrintScreen(rs);
      break;
    case KeyF8:
      s.current = NextField(s.fields, kMonitorField, kFieldCount);
      SaveConfig(rs);
      break;
    case KeyF9:
      ResetDefaults(rs, s);
      break;
    case KeyF1:
    case KeyShiftF1:
      HelpScreen(rs, s.fields[static_cast<std::size_t>(s.current - 1)].help_topic, kScreenSet);
      DrawScreen(rs, s);
      break;
    case KeyF10:
    case KeyEsc:
      LeaveMenu(rs);
      break;
    default:
      ShowStatus(rs, false, false, kNotValidEntry);
      Beep(rs);
      break;
  }
}

}  // namespace

std::string_view ColourName(int colour) {
  return kColourNames[static_cast<std::size_t>(colour & 0x0F)];
}

int StepColour(int colour, bool background, bool up) {
  if (background) return ((colour & 0x07) + (up ? 1 : 7)) % 8;
  const int blink = colour & 0x10;
  return blink | (((colour & 0x0F) + (up ? 1 : 15)) % 16);
}

void ScreenColours(RunState& rs, int set) {
  std::string saved_tag;
  EnterScreen(rs, kScreenSet, kTag, saved_tag);
  ColourScreen s = BuildScreen(rs);
  DrawScreen(rs, s);
  while (rs.key != KeyQuit) {
    KeyCode key = KeyRedraw;
    std::string value;
    EditField(rs, s.fields, s.current, key, value);
    ClearStatus(rs);
    DrawFields(rs, s.fields, s.current, s.current, true);
    DotFillValues(rs, s.fields, s.current, s.current);
    rs.key = key;
    ActOnKey(rs, s);
  }
  LeaveScreen(rs, set, saved_tag);
}

}  // namespace zn::shell
