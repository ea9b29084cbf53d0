/*
 * Creates an archive folder from a path typed on a one-field screen and puts an empty index in it.
 * The screen loop hands the edited text to MakeArchiveFolder, which uses no screen state and
 * answers with an outcome and an errno; Report turns that answer into status lines. The loop then
 * returns to the same field, so a refused path can be corrected and tried again.
 */
#include "archive/make_archive_path.h"

#include <cerrno>

#include "archive/archive_folder.h"
#include "archive/archive_index.h"
#include "archive/maintenance_texts.h"
#include "archive/screen_text.h"
#include "platform/file_io.h"
#include "platform/make_folder.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/line_edit.h"
#include "shell/menu.h"
#include "shell/message_tables.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"

namespace zn::archive {
namespace {

constexpr int kPathColumn = 15;
constexpr int kPathWidth = 64;

void DrawScreen(shell::RunState& rs, const std::string& path) {
  WriteAt(rs, 1, 1, kPathNameLabel);
  WriteAt(rs, kPathColumn, 1, path, true);
}

// What the user is told of an attempt.
void Report(shell::RunState& rs, const MadeFolder& made) {
  // Success returns from inside the switch; the other outcomes break out of it to reach the beep.
  switch (made.outcome) {
    case FolderMade::kCreated:
      ShowStatusText(rs, kDirectoryCreated, "");
      return;
    case FolderMade::kCreatedNoIndex:
      ShowStatusText(rs, kDirectoryCreated, kArchiveNotCreated, true, true);
      break;
    case FolderMade::kExists:
      ShowStatusText(rs, kDirectoryExists, "");
      break;
    case FolderMade::kFailed:
      // The system's reason on line 2, so that "no permission" is never taken for "exists".
      ShowStatusText(rs, shell::StatusMessage(shell::status::kNotAValidEntry).line1,
                     made.error != 0 ? " " + platform::ErrorText(made.error) : "");
      break;
  }
  shell::Beep(rs);
}

}  // namespace

MadeFolder MakeArchiveFolder(std::string_view path_text, const FileFaults* faults) {
  MadeFolder made;
  const std::string text = FolderText(path_text);
  // An injected fault takes the place of the real creation, so no folder is made when one is set.
  // An empty text fails as ENOENT without a call to MakeFolder.
  made.error = InjectedFault(faults, FileStep::kCreate, text);
  if (made.error == 0) made.error = text.empty() ? ENOENT : platform::MakeFolder(text);
  // An existing folder has its error cleared to pass the failure test below, then returns before
  // an index is opened or created in it.
  if (made.error == EEXIST) {
    made.outcome = FolderMade::kExists;
    made.error = 0;
  }
  if (made.error != 0) return made;
  if (made.outcome == FolderMade::kExists) return made;
  ArchiveIndex index(faults);
  const ArchiveOpen open = index.OpenArchive(text);
  bool present = open.result == kArchiveOpened || open.result == kArchiveEmpty;
  // The open has to come first even in a new folder, because it yields the full path that
  // CreateIndexFile takes. If that creation fails, the folder stays and the errno goes back with
  // kCreatedNoIndex.
  if (!present) {
    present = index.CreateIndexFile(open.full_path).result == 0;
    made.error = present ? 0 : index.last_error();
  }
  made.outcome = present ? FolderMade::kCreated : FolderMade::kCreatedNoIndex;
  return made;
}

shell::KeyDone MakeArchivePath(shell::RunState& rs, shell::KeyBarSet caller_set,
                               const ArchiveHooks& hooks) {
  const shell::ScreenScope screen(rs, shell::keybar::file_maintenance::kCreateDirectory,
                                  kMakePathTag, caller_set);
  std::string path = rs.config.archive_path.Text();
  // Blanks fill the field to 64 characters; a longer path is cut to fit.
  path.resize(kPathWidth, ' ');
  DrawScreen(rs, path);
  for (;;) {
    shell::ShowPrompt(rs, shell::prompt::kEnterPath);
    shell::KeyCode key = shell::KeyRedraw;
    path = shell::LineEdit(rs, path, false, true, kPathWidth, kPathColumn, 1, key);
    if (key == shell::KeyEnter) {
      Report(rs, MakeArchiveFolder(path, hooks.faults));
    } else if (shell::IsHelpKey(key)) {
      shell::HelpScreen(rs, shell::topic::kCreateDirectoryPath,
                        shell::keybar::file_maintenance::kCreateDirectory, key);
      DrawScreen(rs, path);
    } else if (shell::IsLeaveKey(key)) {
      if (key == shell::KeyEsc) shell::LeaveMenu(rs, key);
      return shell::Returned(shell::LeaveBy(key));
    } else {
      shell::ShowStatusMessage(rs, shell::status::kNotAValidEntry);
      shell::Beep(rs);
    }
  }
}

}  // namespace zn::archive
