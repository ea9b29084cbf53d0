#include "shell/configure_computer.h"

#include <array>
#include <string>

#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/status_messages.h"
#include "shell/colour_schemes.h"
#include "shell/colours.h"
#include "shell/config_file.h"
#include "shell/field_screen.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/path_check.h"
#include "shell/screen_scope.h"

namespace zn::shell {
namespace {

constexpr std::string_view kTag = ":COMPUTER";

enum FieldNumber : int { kArchiveField = 1, kBackupField = 2, kThirdField = 3, kPortField = 4 };
constexpr int kPathWidth = static_cast<int>(PathField::kTextSize);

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

// The paths as edited; they reach the configuration at F8 and on leaving.
struct ComputerContext {
  RunState& rs;
  std::array<std::string, 3> paths;
  bool path_refused = false;  // the last edit left a bad path, which Enter may not leave
};
using Screen = FieldScreen<ComputerContext>;

std::array<std::string, 3> PathsOf(const SetupConfig& config) {
  return {config.archive_path.Text(), config.backup_path.Text(), config.third_path.Text()};
}

std::string PortText(int port) {
  return "COM " + std::to_string(port);
}

template <FieldNumber F>
std::string PathValue(const ComputerContext& c) {
  return c.paths[F - kArchiveField];
}

// A path is kept as typed and checked; a bad one does not let Enter leave the field.
template <FieldNumber F>
Checked CheckPathEntry(ComputerContext& c, std::string_view text) {
  c.paths[F - kArchiveField] = std::string(text);
  c.path_refused = !CheckPath(c.rs, c.paths[F - kArchiveField]);
  return Accepted();
}

// Enter does not leave a bad path: it is spent with a beep. The mark lasts one key.
KeyDone HoldBadPath(Screen& s, KeyCode key) {
  const bool hold = key == KeyEnter && s.ctx().path_refused;
  s.ctx().path_refused = false;
  if (!hold) return KeyDone::kStay;
  Beep(s.rs());
  return KeyDone::kSpent;
}

std::string PortValue(const ComputerContext& c) {
  return PortText(c.rs.config.port);
}

// Up and Down both go on to the next port, and the link moves to it at once.
Stepped StepPort(const ComputerContext& c, std::string_view, bool) {
  return {PortText(c.rs.config.port % kConfigPorts + 1)};
}
Checked CheckPort(ComputerContext& c, std::string_view) {
  c.rs.config.port = static_cast<std::uint16_t>(c.rs.config.port % kConfigPorts + 1);
  c.rs.link->CheckSerialPort(c.rs);
  return Accepted(PortValue(c));
}

FieldDescriptor Look(int column, int row, int width, bool typing, int access, Topic help_topic) {
  return {.column = column,
          .row = row,
          .value = std::string(static_cast<std::size_t>(width), ' '),
          .access = access,
          .typing = typing,
          .prompt = prompt::kAsShown,  // the prompt area keeps what the menu showed
          .help_topic = help_topic};
}

const std::array<FieldRow<ComputerContext>, 4> kFields = {{
    {.id = kArchiveField,
     .look = Look(13, 6, kPathWidth, true, kFieldEditable,
                  FieldTopic(topic::kConfigureComputer, kArchiveField)),
     .fill = PathValue<kArchiveField>,
     .check = CheckPathEntry<kArchiveField>,
     .check_unchanged = true},
    {.id = kBackupField,
     .look = Look(13, 7, kPathWidth, true, kFieldEditable,
                  FieldTopic(topic::kConfigureComputer, kBackupField)),
     .fill = PathValue<kBackupField>,
     .check = CheckPathEntry<kBackupField>,
     .check_unchanged = true},
    {.id = kThirdField,
     .look = Look(13, 8, kPathWidth, true, kFieldShown,
                  FieldTopic(topic::kConfigureComputer, kThirdField)),
     .fill = PathValue<kThirdField>},
    {.id = kPortField,
     .look =
         Look(31, 11, 5, false, kFieldEditable, FieldTopic(topic::kConfigureComputer, kPortField)),
     .fill = PortValue,
     .check = CheckPort,
     .step = StepPort},
}};

void DrawBody(RunState& rs, const ComputerContext&) {
  for (const auto& t : kFixedTexts) {
    rs.tty.GotoXY(t.column, t.row);
    rs.tty.WriteText(t.text);
  }
}

// A path field takes its text only when it changed, so an untouched field keeps its stored bytes.
void StorePath(PathField& stored, const std::string& text) {
  if (stored.Text() != text) stored.SetText(text);
}

void CopyPathsToConfig(ComputerContext& c) {
  StorePath(c.rs.config.archive_path, c.paths[0]);
  StorePath(c.rs.config.backup_path, c.paths[1]);
  StorePath(c.rs.config.third_path, c.paths[2]);
}

KeyDone CommunicationsTest(Screen& s) {
  RunState& rs = s.rs();
  rs.link->CheckSerialPort(rs);
  if (!rs.link_unavailable && rs.link->CommunicationsTest(rs)) {
    ShowStatus(rs, false, false, status::kCommunicationsOk);
  }
  return KeyDone::kStay;
}

void WarnIfLinkUnavailable(RunState& rs) {
  if (rs.link_unavailable) ErrorMessageBox(rs, box::kPortUnavailable, kBoxContinue);
}

KeyDone Save(Screen& s) {
  RunState& rs = s.rs();
  WarnIfLinkUnavailable(rs);
  CopyPathsToConfig(s.ctx());
  const bool failed = SaveConfig(rs);
  s.set_current(kArchiveField);
  if (!failed) {
    SetStatusLines(rs, "Saved", MissingPathsLine(rs));
    ShowStatus(rs, false, false, status::kKept);
  }
  return KeyDone::kStay;
}

// F9 puts the port back to COM 1 as well; when that is another port the line is moved at once,
// so the screen never shows one port while the link uses another.
KeyDone ResetDefaults(Screen& s) {
  RunState& rs = s.rs();
  const int port = rs.config.port;
  SetDefaults(rs, kDefaultsPaths);
  s.ctx().paths = PathsOf(rs.config);
  s.Redraw();
  s.set_current(kArchiveField);
  if (rs.config.port != port) rs.link->CheckSerialPort(rs);
  return KeyDone::kStay;
}

KeyDone Help(Screen& s) {
  HelpScreen(s.rs(), s.field(s.current()).help_topic, keybar::setup::kComputer, s.key());
  return KeyDone::kRedraw;
}

KeyDone Leave(Screen& s) {
  WarnIfLinkUnavailable(s.rs());
  return LeaveMenu(s.rs(), s.key());
}

constexpr std::array<ScreenKeyRow<ComputerContext>, 7> kKeys = {{
    {KeyF1, Help},
    {KeyShiftF1, Help},
    {KeyF3, CommunicationsTest},
    {KeyF8, Save},
    {KeyF9, ResetDefaults},
    {KeyF10, Leave},
    {KeyEsc, Leave},
}};

const FieldScreenDef<ComputerContext> kScreen = {
    .rules = {.set = keybar::setup::kComputer,
              .home = kArchiveField,
              .marks_codeplug = false,
              .digit_arrows = false,
              .dot_fill = false,
              .print_radio_lines = false,
              .unknown_key = UnknownKey::kNotValid},
    .fields = kFields,
    .keys = kKeys,
    .draw = DrawBody,
    .before_key = HoldBadPath,
};

}  // namespace

KeyDone ConfigureComputer(RunState& rs, KeyBarSet set) {
  ScreenScope scope(rs, keybar::setup::kComputer, kTag, set);
  ComputerContext context{rs, PathsOf(rs.config)};
  Screen screen(rs, kScreen, context);
  const KeyDone done = screen.Run();
  CopyPathsToConfig(context);
  return done;
}

}  // namespace zn::shell
