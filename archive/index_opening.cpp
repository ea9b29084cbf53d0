/*
 * Runs the loop that turns a typed path into an open archive index. OpenIndexOnScreen draws the
 * path line, has EditPath change it when editing is due, and passes it to TryOpen, whose Attempt
 * says whether to stop, edit again or open again at once. The OpeningKind decides what counts as
 * success: save and backup may create an index through OfferIndex and need free space, get needs
 * records, and target accepts an empty index. The path is edited in the caller's string, so it
 * holds the last text when the user leaves.
 */
#include "archive/index_opening.h"

#include <cerrno>

#include "archive/archive_folder.h"
#include "archive/archive_texts.h"
#include "archive/file_error_report.h"
#include "archive/screen_text.h"
#include "platform/disk_space.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/prompts.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/line_edit.h"
#include "shell/message_box.h"
#include "shell/messages.h"

namespace zn::archive {
namespace {

constexpr int kPathColumn = 15;
constexpr int kPathWidth = 64;

PathField FieldOf(OpeningKind kind) {
  switch (kind) {
    case OpeningKind::kSave:
      return {kArchivePathLabel, 1, shell::topic::kSavePath};
    case OpeningKind::kBackup:
      return {kBackupPathLabel, 1, shell::topic::kBackupPath};
    // Get and target openings share the get screen's label and help topic; a caller that wants
    // others passes its own PathField.
    default:
      return {kArchivePathLabel, 1, shell::topic::kGetPath};
  }
}

// Edits the path until Enter (kStay) or F10 / Esc (their way out); F1 shows the path's help.
shell::KeyDone EditPath(shell::RunState& rs, std::string& path, const PathField& field) {
  for (;;) {
    shell::ShowPrompt(rs, shell::prompt::kEnterPath);
    shell::KeyCode key = shell::KeyRedraw;
    // LineEdit reports through key how the edit ended, and the edited text is kept for each such
    // key, F10 and Esc included.
    path = shell::LineEdit(rs, path, false, true, kPathWidth, kPathColumn, field.row, key);
    if (key == shell::KeyEnter) break;
    if (shell::IsLeaveKey(key)) return shell::LeaveBy(key);
    if (shell::IsHelpKey(key)) {
      shell::HelpScreen(rs, field.help_topic, rs.key_bar_set, key);
      // The path line is drawn anew after help, with the text edited so far, before the loop goes
      // back to editing.
      DrawPathLine(rs, field, path);
    }
  }
  shell::ShowPrompt(rs, shell::prompt::kClear);
  return shell::KeyDone::kStay;
}

enum class Attempt { kOpened, kEditAgain, kOpenAgain };

// No index in the folder: error-message box 9 asks whether to create one. F10 puts the path back
// as it was before this attempt; otherwise the index is created (never over a file) and opened
// again without editing.
Attempt OfferIndex(shell::RunState& rs, ArchiveIndex& index, const ArchiveOpen& open,
                   std::string& path, const std::string& before) {
  if (shell::ErrorMessageBox(rs, shell::box::kNoArchiveIndex, shell::kBoxContinueAbort) ==
      shell::KeyF10) {
    // Example: the user changes path A to B, B has no index, and F10 brings A back into the
    // editor.
    path = before;
    return Attempt::kEditAgain;
  }
  // A write-protected or full medium shows its critical-error box, as every other write does.
  IndexCreate create;
  RunArchiveFileOperation(rs, [&] {
    create = index.CreateIndexFile(open.full_path);
    // EEXIST is reported as 0, so an index that appeared in the meantime raises no critical-error
    // box; the file is simply opened on the next attempt.
    return create.result != 0 && index.last_error() != EEXIST ? index.last_error() : 0;
  });
  if (create.result != 0) ShowStatusText(rs, create.diagnostic, kCreationFailed, true, true);
  // Returned after a failed creation too. The next attempt then finds out what is in the folder,
  // and if the index is still missing the question is asked again.
  return Attempt::kOpenAgain;
}

bool EnoughSpace(shell::RunState& rs, const std::string& path, const ArchiveHooks& hooks) {
  // A free_bytes hook, when set, replaces the platform's own figure.
  const auto free = hooks.free_bytes ? hooks.free_bytes(FolderPath(path))
                                     : platform::DiskFreeBytes(FolderPath(path));
  // The limit is 2560 + 60 = 2620 bytes: exactly 2620 free is enough, 2619 is not.
  if (!free || *free >= kSaveSpaceNeeded) return true;  // unknown: the write reports a full disk
  ShowStatusText(rs, kInsufficientSpace, kNewPathOrDisk);
  shell::Beep(rs);
  return false;
}

Attempt TryOpen(shell::RunState& rs, ArchiveIndex& index, std::string& path, OpeningKind kind,
                const std::string& before, const ArchiveHooks& hooks) {
  shell::ClearStatus(rs);
  const ArchiveOpen open = index.OpenArchive(path);
  if (!open.message[0].empty()) ShowStatusText(rs, open.message[0], open.message[1]);
  const bool get = kind == OpeningKind::kGet;
  const bool saving = kind == OpeningKind::kSave || kind == OpeningKind::kBackup;
  // An index name held by something other than a regular file gets no offer to create one; it
  // falls through to the beep and a new edit.
  if (open.result == kIndexMissing && saving && !open.not_regular) {
    return OfferIndex(rs, index, open, path, before);
  }
  if (open.result == kArchiveEmpty && get) ShowStatusText(rs, kEmptyArchive, "");
  // An empty index counts as open for save, backup and target, but not for get, which has nothing
  // to list.
  const bool opened = open.result == kArchiveOpened || (open.result == kArchiveEmpty && !get);
  if (!opened) {
    shell::Beep(rs);
    return Attempt::kEditAgain;
  }
  // Checked after the opening, so a missing index or a bad path is dealt with before disk space is
  // mentioned.
  if (saving && !EnoughSpace(rs, path, hooks)) return Attempt::kEditAgain;
  // Shown for its two seconds: the screen's own status message follows at once.
  if (open.unlocked) ShowStatusText(rs, kNoLocksLine1, kNoLocksLine2, false, true);
  return Attempt::kOpened;
}

}  // namespace

void DrawPathLine(shell::RunState& rs, OpeningKind kind, std::string_view path) {
  DrawPathLine(rs, FieldOf(kind), path);
}

void DrawPathLine(shell::RunState& rs, const PathField& field, std::string_view path) {
  WriteAt(rs, 1, field.row, field.label);
  WriteAt(rs, kPathColumn, field.row, path, true);
}

shell::KeyDone OpenIndexOnScreen(shell::RunState& rs, ArchiveIndex& index, std::string& path,
                                 OpeningKind kind, bool edit_first, const ArchiveHooks& hooks) {
  return OpenIndexOnScreen(rs, index, path, kind, edit_first, hooks, FieldOf(kind));
}

shell::KeyDone OpenIndexOnScreen(shell::RunState& rs, ArchiveIndex& index, std::string& path,
                                 OpeningKind kind, bool edit_first, const ArchiveHooks& hooks,
                                 const PathField& field) {
  // Pads or cuts the path to the 64 columns of the edit field before it is first drawn or edited.
  path.resize(kPathWidth, ' ');
  bool edit = edit_first;
  for (;;) {
    DrawPathLine(rs, field, path);
    // Taken afresh on each pass, before editing. On a pass without editing it equals path, so F10
    // in the index question then changes nothing.
    const std::string before = path;
    if (edit) {
      const shell::KeyDone edited = EditPath(rs, path, field);
      if (shell::Leaves(edited)) return edited;
    }
    const Attempt attempt = TryOpen(rs, index, path, kind, before, hooks);
    if (attempt == Attempt::kOpened) break;
    // After kOpenAgain the same path is tried without a stop in the editor, even when edit_first
    // was set.
    edit = attempt == Attempt::kEditAgain;
  }
  DrawPathLine(rs, field, path);
  return shell::KeyDone::kStay;
}

}  // namespace zn::archive
