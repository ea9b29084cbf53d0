// RADIO SERIAL NUMBERS: the get screen's list of the working archive, with its pages, the typed
// serial number (F6) and the serial number of the radio on the bus (F7).
#include "archive/archive_names.h"
#include "archive/archive_texts.h"
#include "archive/get_from_archive.h"
#include "archive/index_opening.h"
#include "archive/screen_text.h"
#include "archive/serial_list.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/line_edit.h"
#include "shell/menu.h"
#include "shell/messages.h"

namespace zn::archive {
namespace {

constexpr int kTitleColumn = 30;
constexpr int kEntryColumn = 34;
constexpr int kEntryRow = 15;

struct ListScreen {
  shell::RunState& rs;
  std::string& file_name;
  const ArchiveHooks& hooks;
  ArchiveIndex index;
  SerialList list;
  std::string path;
  std::string kept;  // the file-name variable's value at entry, restored when nothing is chosen
  std::string entered = std::string(kSerialLength, ' ');
  shell::KeyDone left = shell::KeyDone::kLeave;
};

void Refuse(shell::RunState& rs) {
  shell::ShowStatusMessage(rs, shell::status::kNotAValidEntry);
  shell::Beep(rs);
}

// F10 and Esc (`how` they leave): nothing chosen; Esc also unwinds.
void Leave(ListScreen& l, shell::KeyDone how) {
  l.file_name = l.kept;
  l.left = shell::LeaveAs(l.rs, how);
}

void DrawScreen(ListScreen& l) {
  WriteTitle(l.rs, kTitleColumn, 3, kListTitle);
  DrawPathLine(l.rs, OpeningKind::kGet, l.path);
}

// Opens the index and shows its first page; false when the user left the path instead.
bool OpenList(ListScreen& l, bool edit) {
  const shell::KeyDone opened =
      OpenIndexOnScreen(l.rs, l.index, l.path, OpeningKind::kGet, edit, l.hooks);
  if (shell::Leaves(opened)) {
    Leave(l, opened);
    return false;
  }
  l.list.ShowPage(l.index, 0, l.index.last_record());
  return true;
}

// F6 and F7: the page that starts at the radio, or "Archive File Not Found." with the page kept.
void ShowRadio(ListScreen& l, std::string_view serial) {
  const SerialSearch found = l.index.FindSerial(serial);
  if (found.result == 0) {
    l.list.ShowPage(l.index, found.record, l.index.last_record());
    return;
  }
  ShowStatusFor(l.rs, shell::status::kArchiveFileNotFound, kQuarterSecond);
}

void GetCurrent(ListScreen& l) {
  std::optional<std::string> serial;
  if (l.hooks.bus != nullptr && !l.rs.link_unavailable) serial = l.hooks.bus->ReadRadioSerial();
  if (serial) {
    ShowRadio(l, *serial);
    return;
  }
  shell::Beep(l.rs);
  ShowStatusFor(l.rs, shell::status::kArchiveFileNotFound, kQuarterSecond);
  shell::Beep(l.rs);
}

// F6: the serial number field. Returns the key that left it for the key loop to handle, or
// KeyRedraw when nothing is left to do.
shell::KeyCode EnterSerial(ListScreen& l) {
  shell::KeyCode key = shell::KeyRedraw;
  for (;;) {
    shell::ShowPrompt(l.rs, shell::prompt::kEnterSerialNumber);
    l.entered = shell::LineEdit(l.rs, l.entered, true, true, static_cast<int>(kSerialLength),
                                kEntryColumn, kEntryRow, key);
    if (!shell::IsHelpKey(key)) break;
    shell::HelpScreen(l.rs, shell::topic::kSerialEntry, shell::keybar::get_save::kGetFile, key);
    DrawScreen(l);
    l.list.ShowPage(l.index, l.list.start(), l.index.last_record());
  }
  shell::ShowPrompt(l.rs, shell::prompt::kSelectFunctionKey);
  WriteAt(l.rs, kEntryColumn, kEntryRow, std::string(kSerialLength, ' '));
  if (key == shell::KeyEnter) {
    ShowRadio(l, l.entered);
    return shell::KeyRedraw;
  }
  if (key == shell::KeyF8) {
    Refuse(l.rs);
    return shell::KeyRedraw;
  }
  return key;
}

bool PickSelected(ListScreen& l) {
  std::string name;
  if (l.list.entries() == 0 || l.index.ReadIndexFileName(l.list.record(), name) != 0) {
    shell::Beep(l.rs);
    return false;
  }
  l.file_name = name;
  return true;
}

void PrintList(ListScreen& l) {
  if (!l.hooks.print_archive_list) {
    Refuse(l.rs);
    return;
  }
  l.hooks.print_archive_list(l.rs, l.index, l.index.last_record());
  shell::DrawKeyBar(l.rs, shell::keybar::get_save::kGetFile);
}

bool ChangeArchive(ListScreen& l) {
  l.list.Clear();
  l.index.CloseArchiveIndex();
  if (!OpenList(l, true)) return true;
  shell::ShowPrompt(l.rs, shell::prompt::kSelectFunctionKey);
  return false;
}

// One key of the loop; true when it ends the screen.
bool HandleKey(ListScreen& l, shell::KeyCode key) {
  if (key == shell::KeyF6) key = EnterSerial(l);
  if (key == shell::KeyRedraw || l.list.Move(key) || l.list.Turn(l.index, key)) return false;
  switch (key) {
    case shell::KeyF1:
    case shell::KeyShiftF1:
      shell::HelpScreen(l.rs, shell::topic::kGetFile, shell::keybar::get_save::kGetFile, key);
      DrawScreen(l);
      l.list.ShowPage(l.index, l.list.start(), l.index.last_record());
      return false;
    case shell::KeyF2:
      return ChangeArchive(l);
    case shell::KeyF5:
      PrintList(l);
      return false;
    case shell::KeyF7:
      GetCurrent(l);
      return false;
    case shell::KeyF8:
      return PickSelected(l);
    case shell::KeyF10:
    case shell::KeyEsc:
      Leave(l, shell::LeaveBy(key));
      return true;
    default:
      Refuse(l.rs);
      return false;
  }
}

}  // namespace

shell::KeyDone ArchiveListScreen(shell::RunState& rs, std::string& file_name,
                                 const ArchiveHooks& hooks) {
  ListScreen l{rs,
               file_name,
               hooks,
               ArchiveIndex(hooks.faults),
               SerialList(rs, PageUpGoes::kForward),
               rs.config.archive_path.Text(),
               file_name};
  DrawScreen(l);
  if (OpenList(l, false)) {
    shell::ShowPrompt(rs, shell::prompt::kSelectFunctionKey);
    while (!HandleKey(l, shell::ReadKey(rs))) {
    }
  }
  l.index.CloseArchiveIndex();
  rs.config.archive_path.SetText(l.path);
  return l.left;
}

}  // namespace zn::archive
