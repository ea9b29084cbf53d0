#include "archive/maintain_archive.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "archive/archive_copy.h"
#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "archive/archive_texts.h"
#include "archive/data_files.h"
#include "archive/file_error_report.h"
#include "archive/index_opening.h"
#include "archive/maintenance_texts.h"
#include "archive/radio_removal.h"
#include "archive/screen_text.h"
#include "archive/serial_list.h"
#include "platform/disk_space.h"
#include "platform/file_io.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"

namespace zn::archive {
namespace {

namespace set = shell::keybar::file_maintenance;

constexpr int kTitleColumn = 30;
constexpr int kTitleRow = 3;

struct OperationRow {
  Maintenance operation;
  shell::KeyBarSet key_bar_set;
  std::string_view tag;
  shell::Topic help_topic;
  bool has_target;
  bool source_is_backup;
  std::string_view refusal;  // line 1 when source and target are one folder
  std::string_view failure;  // line 1 when the operation did not happen
};

constexpr std::array kOperations = {
    OperationRow{Maintenance::kDelete, set::kDeleteFile, kDeleteTag,
                 shell::topic::kDeleteArchiveFile, false, false, "", kRecordNotDeleted},
    OperationRow{Maintenance::kRestore, set::kRestoreFile, kRestoreTag,
                 shell::topic::kRestoreArchive, true, true, kCannotRestoreToItself,
                 kArchiveNotUpdated},
    OperationRow{Maintenance::kUpdate, set::kUpdateFile, kUpdateTag, shell::topic::kUpdateBackup,
                 true, false, kCannotUpdateToItself, kArchiveNotUpdated},
};

const OperationRow& RowOf(Maintenance operation) {
  for (const OperationRow& row : kOperations) {
    if (row.operation == operation) return row;
  }
  return kOperations[0];
}

// The delete confirmation: F7 once asks, F7 again at once deletes, any other key in between
// cancels.
enum Confirmation { kNone = 0, kAsked = 1, kConfirmed = 2 };

struct Screen {
  shell::RunState& rs;
  const OperationRow& row;
  const ArchiveHooks& hooks;
  ArchiveIndex source;
  SerialList list;
  std::string source_path;
  std::string target_path;
  int confirmation = kNone;
  shell::KeyDone left = shell::KeyDone::kLeave;

  PathField SourceField() const {
    return {row.has_target ? kSourcePathLabel : kMaintainArchivePathLabel, 1, row.help_topic};
  }
  PathField TargetField() const { return {kTargetPathLabel, 2, row.help_topic}; }
};

shell::PathField& SourceSetting(shell::RunState& rs, const OperationRow& row) {
  return row.source_is_backup ? rs.config.backup_path : rs.config.archive_path;
}

shell::PathField& TargetSetting(shell::RunState& rs, const OperationRow& row) {
  return row.source_is_backup ? rs.config.archive_path : rs.config.backup_path;
}

void DrawScreen(Screen& s) {
  WriteTitle(s.rs, kTitleColumn, kTitleRow, kListTitle);
  DrawPathLine(s.rs, s.SourceField(), s.source_path);
  if (s.row.has_target) DrawPathLine(s.rs, s.TargetField(), s.target_path);
}

// The page from `start` of the source index as it now stands, with record `highlighted` lit when
// it is on the page; a page past the end (the index shrank) gives way to the page before it.
void ShowPageAgain(Screen& s, int start, int highlighted) {
  s.source.OpenArchive(s.source_path);
  const int last = s.source.last_record();
  while (start > last && start >= kListSlots) start -= kListSlots;
  s.list.ShowPage(s.source, start, last);
  s.list.Select(highlighted - start + 1);
}

// F10 and Esc (`how` they leave); Esc also unwinds.
void Leave(Screen& s, shell::KeyDone how) {
  s.left = shell::LeaveAs(s.rs, how);
}

// Opens the source index (editing its path first when asked) and shows its page from record 0;
// false when the user left the path instead.
bool OpenSource(Screen& s, bool edit) {
  const shell::KeyDone opened = OpenIndexOnScreen(s.rs, s.source, s.source_path, OpeningKind::kGet,
                                                  edit, s.hooks, s.SourceField());
  if (shell::Leaves(opened)) {
    Leave(s, opened);
    return false;
  }
  s.list.ShowPage(s.source, 0, s.source.last_record());
  shell::ShowPrompt(s.rs, shell::prompt::kSelectFunctionKey);
  return true;
}

// F4: the target path, edited until its index opens (it may be empty); F10 keeps the path it
// had. Then the source again from record 0. False when the screen ends.
bool ChangeTarget(Screen& s) {
  const std::string before = s.target_path;
  ArchiveIndex target(s.hooks.faults);
  const shell::KeyDone opened = OpenIndexOnScreen(s.rs, target, s.target_path, OpeningKind::kTarget,
                                                  true, s.hooks, s.TargetField());
  if (shell::Leaves(opened)) {
    if (opened == shell::KeyDone::kLeaveToMain) {
      Leave(s, opened);
      return false;
    }
    s.target_path = before;
    DrawPathLine(s.rs, s.TargetField(), s.target_path);
  }
  s.list.Clear();
  return OpenSource(s, false);
}

void ShowFailure(shell::RunState& rs, std::string_view what, const FileOutcome& outcome) {
  if (outcome.error != 0) {
    ShowFileFailure(rs, what, outcome);
    return;
  }
  shell::Beep(rs);
  ShowStatusText(rs, what, " ", true, true);
}

// The highlighted radio as the list shows it and as its record now names its data file; false
// (with the list shown again when the index changed) when they no longer agree.
bool Highlighted(Screen& s, ArchiveIndexEntry& entry, std::string& name) {
  if (s.list.entries() == 0 || s.source.ReadIndexFileName(s.list.record(), name) != 0) {
    return false;
  }
  entry = s.list.page()[static_cast<std::size_t>(s.list.slot() - 1)];
  if (entry.file_name != name) {
    shell::Beep(s.rs);
    ShowStatusText(s.rs, s.row.failure, kListChanged, true, true);
    ShowPageAgain(s, s.list.start(), s.list.record());
    return false;
  }
  if (IsDataFileName(name)) return true;
  shell::Beep(s.rs);
  ShowStatusText(s.rs, s.row.failure, " " + std::string(kBadFileName), true, true);
  return false;
}

void DeleteRadio(Screen& s, const std::string& name) {
  shell::RunState& rs = s.rs;
  if (s.confirmation != kConfirmed) {
    ShowStatusText(rs, kPressF7Again, "");
    shell::Beep(rs);
    s.confirmation = kAsked;
    return;
  }
  const int record = s.list.record();
  const std::string folder = FolderText(s.source_path);
  int removed = kRecordNotRemoved;
  const FileOutcome index_outcome = RunArchiveFileOperation(rs, [&] {
    removed = RemoveRadioRecord(s.source, record, name);
    return removed == kRecordNotRemoved ? s.source.last_error() : 0;
  });
  if (removed == kRecordChanged) {
    shell::Beep(rs);
    ShowStatusText(rs, kRecordNotDeleted, kListChanged, true, true);
  } else if (removed != kRecordRemoved) {
    ShowFailure(rs, kRecordNotDeleted, index_outcome);
  } else {
    FileRemoval file;
    const FileOutcome file_outcome = RunArchiveFileOperation(rs, [&] {
      file = RemoveUnnamedDataFile(s.source, folder, name);
      return file.error;
    });
    if (file_outcome.error != 0) ShowFailure(rs, kFileNotDeleted, file_outcome);
  }
  // The highlight goes to the radio listed before the deleted one, on the page before when the
  // deleted radio was the only one on its page.
  const int highlighted = std::max(0, record - (removed == kRecordRemoved ? 1 : 0));
  ShowPageAgain(s, s.list.start(), highlighted);
}

// RESTORE and UPDATE step 2: the source's data file is there and is a codeplug the copy may
// take (a regular file of the folder that decodes); its size, or nothing (the user told why).
std::optional<std::uint64_t> SourceReady(Screen& s, const std::string& name) {
  shell::RunState& rs = s.rs;
  const DataFileContent source = ReadDataFile(s.source_path, WithLetter(name, 'A'), s.hooks.faults);
  const bool missing = source.result == kDataFileNotOpened && source.error == ENOENT;
  if (missing || (source.error == 0 && source.size == 0)) {
    shell::Beep(rs);
    ShowStatusFor(rs, shell::status::kSerialNotInArchive, kHalfSecond);
    return std::nullopt;
  }
  if (const int refused = CopyError(source)) {
    ShowFailure(rs, s.row.failure, FileOutcome{refused, false});
    return std::nullopt;
  }
  return source.size;
}

// RESTORE and UPDATE steps 2 to 4: the source file is there, the target has room for it and its
// index opens. False (the user told why) otherwise.
bool TargetReady(Screen& s, const std::string& name, ArchiveIndex& target) {
  shell::RunState& rs = s.rs;
  const std::optional<std::uint64_t> size = SourceReady(s, name);
  if (!size) return false;
  const std::filesystem::path folder = FolderPath(s.target_path);
  const auto free =
      s.hooks.free_bytes ? s.hooks.free_bytes(folder) : platform::DiskFreeBytes(folder);
  if (free && *free < SpaceNeeded(*size)) {
    ShowStatusText(rs, kInsufficientSpace, kNewPathOrDisk);
    shell::Beep(rs);
    return false;
  }
  const ArchiveOpen open = target.OpenArchive(s.target_path);
  if (open.result == kArchiveOpened || open.result == kArchiveEmpty) return true;
  ShowStatusText(rs, open.message[0], open.message[1]);
  shell::Beep(rs);
  return false;
}

void CopyRadio(Screen& s, const ArchiveIndexEntry& entry, const std::string& name) {
  shell::RunState& rs = s.rs;
  if (SameArchive(s.source_path, s.target_path)) {
    ShowStatusText(rs, s.row.refusal, kPathsIdentical);
    shell::Beep(rs);
    return;
  }
  ArchiveIndex target(s.hooks.faults);
  if (!TargetReady(s, name, target)) return;
  RecordedRadio recorded;
  const FileOutcome outcome = RunArchiveFileOperation(rs, [&] {
    recorded = CopyAndRecord(target, entry, name, s.source_path, s.target_path, s.hooks.faults);
    return recorded.step_error != 0 ? recorded.step_error : recorded.error;
  });
  if (recorded.outcome == RecordOutcome::kFailed) {
    ShowFailure(rs, kArchiveNotUpdated, outcome);
  } else {
    shell::ShowStatusMessage(rs, shell::status::kArchiveUpdated);
  }
  shell::Delay(rs, kHalfSecond);
  ShowPageAgain(s, s.list.start(), s.list.record());
}

void Operate(Screen& s) {
  ArchiveIndexEntry entry;
  std::string name;
  if (!Highlighted(s, entry, name)) return;
  if (s.row.operation == Maintenance::kDelete) {
    DeleteRadio(s, name);
  } else {
    CopyRadio(s, entry, name);
  }
}

void ShowHelp(Screen& s, shell::KeyCode key) {
  shell::HelpScreen(s.rs, s.row.help_topic, s.row.key_bar_set, key);
  DrawScreen(s);
  ShowPageAgain(s, s.list.start(), s.list.record());
}

// One key of the loop; true when it ends the screen.
bool HandleKey(Screen& s, shell::KeyCode key) {
  s.confirmation = s.confirmation == kAsked ? kConfirmed : kNone;
  if (s.list.Move(key) || s.list.Turn(s.source, key)) return false;
  switch (key) {
    case shell::KeyF1:
    case shell::KeyShiftF1:
      ShowHelp(s, key);
      return false;
    case shell::KeyF3:
      s.list.Clear();
      return !OpenSource(s, true);
    case shell::KeyF4:
      if (s.row.has_target) return !ChangeTarget(s);
      shell::ShowStatusMessage(s.rs, shell::status::kNotAValidEntry);
      shell::Beep(s.rs);
      return false;
    case shell::KeyF7:
      Operate(s);
      return false;
    case shell::KeyF10:
    case shell::KeyEsc:
      Leave(s, shell::LeaveBy(key));
      return true;
    default:
      shell::KeyNotDefined(s.rs);
      return false;
  }
}

}  // namespace

shell::KeyDone MaintainArchive(shell::RunState& rs, Maintenance operation,
                               shell::KeyBarSet caller_set, const ArchiveHooks& hooks) {
  const OperationRow& row = RowOf(operation);
  const shell::ScreenScope screen(rs, row.key_bar_set, row.tag, caller_set);
  Screen s{rs,
           row,
           hooks,
           ArchiveIndex(hooks.faults),
           SerialList(rs, PageUpGoes::kBack, false),
           SourceSetting(rs, row).Text(),
           TargetSetting(rs, row).Text()};
  s.target_path.resize(64, ' ');
  DrawScreen(s);
  if (OpenSource(s, false)) {
    while (!HandleKey(s, shell::ReadKey(rs))) {
    }
  }
  s.source.CloseArchiveIndex();
  SourceSetting(rs, row).SetText(s.source_path);
  if (row.has_target) TargetSetting(rs, row).SetText(s.target_path);
  return shell::Returned(s.left);
}

}  // namespace zn::archive
