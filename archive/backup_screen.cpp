// Pass 2 of the save flow: the FILE BACKUP PROCEDURE, offered when the working archive is on a
// fixed disk.
#include "archive/archive_texts.h"
#include "archive/index_opening.h"
#include "archive/save_screens.h"
#include "archive/screen_text.h"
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

// Screen columns for the texts DrawBackupScreen places; the rows are written at each call.
constexpr int kTitleColumn = 30;
constexpr int kStepColumn = 4;
constexpr int kStepsColumn = 5;

// Draws the whole body from the path it is given and keeps nothing, so it can be called again at
// any time. After help it must get the current path, not the one in the configuration, which is
// only updated when the screen ends.
void DrawBackupScreen(SaveSession& s, const std::string& path) {
  WriteTitle(s.rs, kTitleColumn, 3, kBackupTitle);
  WriteTitle(s.rs, kStepColumn, 5, kStepLabel);
  DrawPathLine(s.rs, OpeningKind::kBackup, path);
  WriteAt(s.rs, kStepsColumn, 7, kBackupStep1);
  WriteAt(s.rs, kStepsColumn, 8, kBackupStep2);
}

// One key; true when it ends the screen.
bool HandleKey(SaveSession& s, ArchiveIndex& index, std::string& path, shell::KeyCode key) {
  switch (key) {
    case shell::KeyF2:
      // The result is negated: when the radio is found the screen stays and waits for another key,
      // and when it is not the screen ends.
      return !OpenIndexAndFindRadio(s, index, path, OpeningKind::kBackup, true, false);
    case shell::KeyF8:
      // Ends the screen either way, but the step is recorded only when the call succeeds, since
      // RecordRadioStep works on the index that call opened.
      if (OpenIndexAndFindRadio(s, index, path, OpeningKind::kBackup, false, false))
        RecordRadioStep(s, index);
      return true;
    case shell::KeyF1:
    case shell::KeyShiftF1:
      shell::HelpScreen(s.rs, shell::topic::kBackup, shell::keybar::get_save::kBackup, key);
      // Help has drawn over the body, so it is drawn again before the next key is read.
      DrawBackupScreen(s, path);
      return false;
    case shell::KeyF10:
    case shell::KeyEsc:
      AbandonSave(s, shell::LeaveBy(key));
      return true;
    default:
      shell::ShowStatusMessage(s.rs, shell::status::kNotAValidEntry);
      shell::Beep(s.rs);
      return false;
  }
}

}  // namespace

void BackupScreen(SaveSession& s) {
  const shell::ScreenScope screen(s.rs, shell::keybar::get_save::kBackup, kBackupTag,
                                  shell::keybar::get_save::kSaveFile);
  std::string path = s.rs.config.backup_path.Text();
  DrawBackupScreen(s, path);
  // One index object serves every key of the loop, so what F2 leaves in it is still there for F8.
  // It is closed after the loop, whichever key ended the screen.
  ArchiveIndex index(s.hooks.faults);
  for (bool done = false; !done;) {
    shell::ShowPrompt(s.rs, shell::prompt::kSelectFunctionKey);
    done = HandleKey(s, index, path, shell::ReadKey(s.rs));
  }
  index.CloseArchiveIndex();
  // The working copy goes back to the configuration on every way out, F10 and Esc included.
  s.rs.config.backup_path.SetText(path);
}

}  // namespace zn::archive
