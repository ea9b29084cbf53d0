#include "print/archive_list.h"

#include <algorithm>

#include "archive/archive_texts.h"
#include "archive/screen_text.h"
#include "codeplug/number_text.h"
#include "print/report_columns.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/line_edit.h"
#include "shell/messages.h"
#include "shell/print_layer.h"
#include "shell/screen_scope.h"

namespace zn::print {
namespace {

constexpr std::string_view kAskTag = ":ARCHIVE FILE";
constexpr int kPathRow = 8;
constexpr int kPathColumn = 15;
// From column 15 the field reaches column 78, inside an 80-column line.
constexpr int kPathWidth = 64;

// Each entry gives the print column, the heading and the heading's length. PrintEntry fills the
// columns by position, so its values must keep this order.
constexpr std::array<ReportColumn, 4> kColumns = {{
    {1, "SERIAL #", 8},
    {22, "MODEL #", 7},
    {42, "CUSTOMER", 8},
    {62, "DATE", 4},
}};

void PrintHeadings(shell::RunState& rs, std::string_view path) {
  shell::PrintPageHeader(rs, "ARCHIVE FILE LIST", "", false);
  shell::PrintText(rs, archive::kArchivePathLabel);
  shell::PrintText(rs, path);
  shell::PrintLineEnd(rs, 2);
  PrintColumnHeadings(rs, kColumns);
}

void PrintEntry(shell::RunState& rs, const archive::ArchiveIndexEntry& e) {
  const std::array<std::string_view, 4> values = {e.serial, e.model, e.customer, e.date};
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    shell::PadToColumn(rs, kColumns[i].at);
    shell::PrintText(rs, values[i]);
  }
  shell::PrintLineEnd(rs);
}

// The ask form's folder: its path line, and the index opened from it.
struct Asked {
  shell::RunState& rs;
  archive::ArchiveIndex index;
  std::string path;
  // The number of the last index record, counted from 0. A negative value prints a single page
  // with headings only.
  int last_record = -1;
};

void DrawPath(Asked& a) {
  archive::WriteAt(a.rs, 1, kPathRow, archive::kArchivePathLabel);
  archive::WriteAt(a.rs, kPathColumn, kPathRow, a.path, true);
}

// Edits the path until Enter (kStay) or F10 / Esc (their way out).
shell::KeyDone EditPath(Asked& a) {
  for (;;) {
    shell::ShowPrompt(a.rs, shell::prompt::kEnterPath);
    shell::KeyCode key = shell::KeyRedraw;
    a.path = shell::LineEdit(a.rs, a.path, false, true, kPathWidth, kPathColumn, kPathRow, key);
    if (key == shell::KeyEnter) break;
    if (shell::IsLeaveKey(key)) return shell::LeaveBy(key);
    if (shell::IsHelpKey(key)) {
      shell::HelpScreen(a.rs, shell::topic::kPrintArchiveFiles, shell::keybar::print::kArchiveList,
                        key);
    }
    DrawPath(a);
  }
  shell::ShowPrompt(a.rs, shell::prompt::kClear);
  return shell::KeyDone::kStay;
}

// Opens the index of the path, editing the path again after a failure; kStay once open, the way
// out when the user cancels. An empty archive counts as opened.
shell::KeyDone OpenAsked(Asked& a, bool edit_first) {
  bool edit = edit_first;
  for (;;) {
    DrawPath(a);
    if (edit) {
      const shell::KeyDone edited = EditPath(a);
      if (shell::Leaves(edited)) return edited;
    }
    shell::ClearStatus(a.rs);
    const archive::ArchiveOpen open = a.index.OpenArchive(a.path);
    if (!open.message[0].empty()) archive::ShowStatusText(a.rs, open.message[0], open.message[1]);
    if (open.result == archive::kArchiveOpened || open.result == archive::kArchiveEmpty) {
      a.last_record = open.last_record;
      DrawPath(a);
      return shell::KeyDone::kStay;
    }
    shell::Beep(a.rs);
    edit = true;
  }
}

// One key of the screen: what it did (F5 prints the list and ends the screen).
shell::KeyDone AskedKey(Asked& a, shell::KeyCode key) {
  if (key == shell::KeyF5) {
    PrintArchiveList(a.rs, a.index, a.last_record, std::string(codeplug::TrimBlanks(a.path)),
                     shell::keybar::print::kArchiveList);
    return shell::KeyDone::kLeave;
  }
  if (shell::IsLeaveKey(key)) return shell::LeaveMenu(a.rs, key);
  if (key == shell::KeyF2) return OpenAsked(a, true);
  if (shell::IsHelpKey(key)) {
    shell::HelpScreen(a.rs, shell::topic::kPrintArchiveFiles, shell::keybar::print::kArchiveList,
                      key);
    DrawPath(a);
    return shell::KeyDone::kStay;
  }
  shell::ShowStatusMessage(a.rs, shell::status::kNotAValidEntry);
  shell::Beep(a.rs);
  return shell::KeyDone::kStay;
}

}  // namespace

void PrintArchiveList(shell::RunState& rs, archive::ArchiveIndex& index, int last_record,
                      std::string_view path, shell::KeyBarSet set) {
  if (shell::PrintStart(rs)) {
    // At least one page, so that an empty archive still shows its headings.
    const int pages = std::max(1, last_record / static_cast<int>(archive::kPageSize) + 1);
    for (int page = 0; page < pages; ++page) {
      const int start = page * static_cast<int>(archive::kPageSize);
      const archive::IndexPage entries =
          start <= last_record ? index.ReadIndexPage(start) : archive::IndexPage{};
      PrintHeadings(rs, path);
      for (const auto& e : entries) {
        if (rs.print.status != shell::kPrintReady) break;
        PrintEntry(rs, e);
      }
      shell::EndPrintedPage(rs);
    }
  }
  shell::PrintEnd(rs, set);
}

shell::KeyDone AskAndPrintArchiveList(shell::RunState& rs, shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::print::kArchiveList, kAskTag, caller_set);
  Asked a{rs, archive::ArchiveIndex{}, rs.config.archive_path.Text()};
  a.path.resize(kPathWidth, ' ');
  shell::KeyDone done = OpenAsked(a, false);
  while (!shell::Leaves(done)) done = AskedKey(a, shell::ReadKey(rs));
  a.index.CloseArchiveIndex();
  return shell::Returned(done);
}

}  // namespace zn::print
