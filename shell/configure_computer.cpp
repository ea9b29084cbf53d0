#include "shell/configure_computer.h"

#include <array>
#include <string>

#include "shell/colour_schemes.h"
#include "shell/colours.h"
#include "shell/config_file.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/line_edit.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/path_check.h"
#include "shell/screen_print.h"

namespace zn::shell {
namespace {

constexpr int kScreenSet = 4;
constexpr std::string_view kTag = ":COMPUTER";
constexpr int kHelpTopicBase = 9300;
constexpr int kPortNotOpened = 4;
constexpr int kNotValidEntry = 20;
constexpr int kCommunicationsOk = 33;

enum FieldNumber : int { kArchiveField = 1, kBackupField = 2, kThirdField = 3, kPortField = 4 };
constexpr int kFieldCount = 4;

// The screen's own small field record: where the value stands, how it is edited.
struct ComputerField {
  int column;
  int row;
  std::string value;
  int width;
  bool typing;
  bool selectable;
};

struct FixedText {
  int column;
  int row;
  std::string_view text;
};

constexpr std::array kFixedTexts = {
    FixedText{31, 2, "CONFIGURE COMPUTER"},
    FixedText{31, 3, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
    FixedText{4, 5, "DEFAULT PATH NAMES"},
    FixedText{5, 6, "Archive"},
    FixedText{5, 7, "Backup"},
    FixedText{4, 10, "SERIAL PORTS"},
    FixedText{5, 11, "LCB......................."},
};

struct ComputerScreen {
  std::array<ComputerField, kFieldCount> fields;
  int current = kArchiveField;

  ComputerField& field(int n) { return fields[static_cast<std::size_t>(n - 1)]; }
};

std::string PortText(int port) {
  return "COM " + std::to_string(port);
}

std::array<ComputerField, kFieldCount> BuildFields(const SetupConfig& config) {
  constexpr int kPath = static_cast<int>(PathField::kTextSize);
  return {ComputerField{13, 6, config.archive_path.Text(), kPath, true, true},
          ComputerField{13, 7, config.backup_path.Text(), kPath, true, true},
          ComputerField{13, 8, config.third_path.Text(), kPath, true, false},
          ComputerField{31, 11, PortText(config.port), 5, false, true}};
}

void DrawValue(RunState& rs, const ComputerField& f) {
  SetHighlightColours(rs);
  rs.tty.GotoXY(f.column, f.row);
  rs.tty.WriteText(f.value);
  SetNormalColours(rs);
}

void DrawScreen(RunState& rs, const ComputerScreen& s) {
  rs.tty.SelectWindow(BodyWindow);
  SetNormalColours(rs);
  rs.tty.ClearWindow();
  for (const auto& t : kFixedTexts) {
    rs.tty.GotoXY(t.column, t.row);
    rs.tty.WriteText(t.text);
  }
  for (const auto& f : s.fields) DrawValue(rs, f);
}

int StepSelectable(ComputerScreen& s, int step) {
  int n = s.current;
  do {
    n = (n - 1 + step + kFieldCount) % kFieldCount + 1;
  } while (!s.field(n).selectable);
  return n;
}

// A path field takes its text only when it changed, so an untouched field keeps its stored bytes.
void StorePath(PathField& stored, const std::string& text) {
  if (stored.Text() != text) stored.SetText(text);
}

void CopyPathsToConfig(RunState& rs, ComputerScreen& s) {
  StorePath(rs.config.archive_path, s.field(kArchiveField).value);
  StorePath(rs.config.backup_path, s.field(kBackupField).value);
  StorePath(rs.config.third_path, s.field(kThirdField).value);
}

// Step a: the line editor on the current field. Paths keep the case they are typed in: POSIX
// folder names are case-sensitive.
KeyCode EditCurrent(RunState& rs, ComputerScreen& s, std::string& edited) {
  ComputerField& f = s.field(s.current);
  KeyCode key = KeyRedraw;
  edited = LineEdit(rs, f.value, false, f.typing, f.width, f.column, f.row, key);
  return key;
}

// Step b: store the edit and check a path; a bad path does not let Enter leave the field.
KeyCode AfterEdit(RunState& rs, ComputerScreen& s, const std::string& edited, KeyCode key) {
  ClearStatus(rs);
  ComputerField& f = s.field(s.current);
  if (s.current == kArchiveField || s.current == kBackupField) {
    f.value = edited;
    if (!CheckPath(rs, f.value) && key == KeyEnter) key = KeyRedraw;
  } else if (s.current == kThirdField) {
    f.value = edited;
  }
  DrawValue(rs, f);
  return key;
}

void StepPort(RunState& rs, ComputerScreen& s) {
  rs.config.port = static_cast<std::uint16_t>(rs.config.port % kConfigPorts + 1);
  s.field(kPortField).value = PortText(rs.config.port);
  DrawValue(rs, s.field(kPortField));
  rs.link->CheckSerialPort(rs);
}

void CommunicationsTest(RunState& rs) {
  rs.link->CheckSerialPort(rs);
  if (!rs.link_unavailable && rs.link->CommunicationsTest(rs)) {
    ShowStatus(rs, false, false, kCommunicationsOk);
  }
}

void WarnIfLinkUnavailable(RunState& rs) {
  if (!rs.link_unavailable) return;
  const KeyCode key = rs.key;
  ErrorMessageBox(rs, kPortNotOpened, kBoxContinue);
  rs.key = key;  // the box's answer must not stand for the key that brought it up
}

void Save(RunState& rs, ComputerScreen& s) {
  WarnIfLinkUnavailable(rs);
  CopyPathsToConfig(rs, s);
  const bool failed = SaveConfig(rs);
  s.current = kArchiveField;
  if (failed) return;
  SetStatusLines(rs, "Saved", MissingPathsLine(rs));
  ShowStatus(rs, false, false, -1);
}

// F9 puts the port back to COM 1 as well; when that is another port the line is moved at once,
// so the screen never shows one port while the link uses another.
void ResetDefaults(RunState& rs, ComputerScreen& s) {
  const int port = rs.config.port;
  SetDefaults(rs, kDefaultsPaths);
  s.fields = BuildFields(rs.config);
  DrawScreen(rs, s);
  s.current = kArchiveField;
  if (rs.config.port != port) rs.link->CheckSerialPort(rs);
}

void Help(RunState& rs, ComputerScreen& s) {
  HelpScreen(rs, kHelpTopicBase + s.current, kScreenSet);
  DrawScreen(rs, s);
}

void Leave(RunState& rs) {
  WarnIfLinkUnavailable(rs);
  LeaveMenu(rs);
}

// With the page header, without the radio lines, ending the sheet; then this screen's key bar.
void PrintScreen(RunState& rs) {
  ScreenPrint(rs, false, true, true, kScreenSet);
}

void ActOnKey(RunState& rs, ComputerScreen& s) {
  switch (rs.key) {
    case KeyUp:
    case KeyDown:
      if (s.current == kPortField) {
        StepPort(rs, s);
      } else {
        Beep(rs);
      }
      break;
    case KeyEnter:
    case KeyTab:
      s.current = StepSelectable(s, +1);
      break;
    case KeyShiftTab:
      s.current = StepSelectable(s, -1);
      break;
    case KeyHome:
      s.current = kArchiveField;
      break;
    case KeyF1:
    case KeyShiftF1:
      Help(rs, s);
      break;
    case KeyF3:
      CommunicationsTest(rs);
      break;
    case KeyF5:
      PrintScreen(rs);
      break;
    case KeyF8:
      Save(rs, s);
      break;
    case KeyF9:
      ResetDefaults(rs, s);
      break;
    case KeyF10:
    case KeyEsc:
      Leave(rs);
      break;
    case KeyRedraw:  // a bad path left with Enter
      Beep(rs);
      break;
    default:
      ShowStatus(rs, false, false, kNotValidEntry);
      Beep(rs);
      break;
  }
}

}  // namespace

void ConfigureComputer(RunState& rs, int set) {
  std::string saved_tag;
  EnterScreen(rs, kScreenSet, kTag, saved_tag);
  ComputerScreen s{BuildFields(rs.config)};
  DrawScreen(rs, s);
  while (rs.key != KeyQuit) {
    std::string edited;
    const KeyCode key = EditCurrent(rs, s, edited);
    rs.key = AfterEdit(rs, s, edited, key);
    ActOnKey(rs, s);
  }
  CopyPathsToConfig(rs, s);
  LeaveScreen(rs, set, saved_tag);
}

}  // namespace zn::shell
