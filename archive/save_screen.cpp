// Pass 1 of the save flow: SAVE CODEPLUG DATA TO ARCHIVE FILE.
#include "archive/archive_names.h"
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
#include "shell/line_edit.h"
#include "shell/menu.h"
#include "shell/messages.h"

namespace zn::archive {
namespace {

// Runs the first save screen as a loop that edits the customer field and then acts on the key that
// ended the edit. The index is opened and the radio looked up before the loop starts, and leaving
// at that point skips the loop. EditCustomer passes its closing key to HandleKey, whose true
// result ends the screen. The typed customer is kept in the session, so it survives help and
// further edits until an index that holds the radio replaces it.
constexpr int kTitleColumn = 22;
constexpr int kLabelColumn = 25;
constexpr int kValueColumn = 39;
constexpr int kModelRow = 6;
constexpr int kSerialRow = 7;
constexpr int kCustomerRow = 8;
constexpr int kHintColumn = 30;
constexpr int kHintRow = 11;
constexpr int kHintWidth = 21;

void DrawIdentity(SaveSession& s) {
  WriteTitle(s.rs, kTitleColumn, 3, kSaveTitle);
  WriteAt(s.rs, kLabelColumn, kModelRow, kModelLabel);
  WriteAt(s.rs, kValueColumn, kModelRow, s.model, true);
  WriteAt(s.rs, kLabelColumn, kSerialRow, kSerialLabel);
  WriteAt(s.rs, kValueColumn, kSerialRow, s.serial, true);
}

void DrawCustomer(SaveSession& s) {
  WriteAt(s.rs, kLabelColumn, kCustomerRow, kCustomerLabel);
  WriteAt(s.rs, kValueColumn, kCustomerRow, s.customer, true);
}

void EditCustomer(SaveSession& s, shell::KeyCode& key) {
  shell::ShowPrompt(s.rs, shell::prompt::kEnterCustomer);
  s.customer = shell::LineEdit(s.rs, s.customer, false, true, static_cast<int>(kCustomerLength),
                               kValueColumn, kCustomerRow, key);
  shell::ShowPrompt(s.rs, shell::prompt::kClear);
  // Blanks the F8 hint after the edit, not before it: Enter writes the hint, the next edit runs
  // with it in view, and the key that ends that edit removes it.
  WriteAt(s.rs, kHintColumn, kHintRow, std::string(kHintWidth, ' '));
}

// One key of the screen's loop; true when it ends the screen.
bool HandleKey(SaveSession& s, ArchiveIndex& index, std::string& path, shell::KeyCode key) {
  switch (key) {
    case shell::KeyEnter:
      WriteAt(s.rs, kHintColumn, kHintRow, kPressF8);
      return false;
    case shell::KeyF1:
    case shell::KeyShiftF1:
      shell::HelpScreen(s.rs, shell::topic::kSaveFile, shell::keybar::get_save::kSaveFile, key);
      // Help draws over this screen, so the identity, path and customer are all written again
      // before editing goes on.
      DrawIdentity(s);
      DrawPathLine(s.rs, OpeningKind::kSave, path);
      DrawCustomer(s);
      return false;
    case shell::KeyF2:
      // The result is inverted: false from the opening means the user left and AbandonSave has
      // already run, so the screen must end.
      return !OpenIndexAndFindRadio(s, index, path, OpeningKind::kSave, true, true);
    case shell::KeyF8:
      // Without an open index, F8 falls to the invalid-entry message and beep below, and the
      // screen stays.
      if (!index.is_open()) break;
      RecordRadioStep(s, index);
      // The screen ends even when recording failed; the file name then decides whether a data file
      // is written.
      return true;
    case shell::KeyF10:
    case shell::KeyEsc:
      AbandonSave(s, shell::LeaveBy(key));
      return true;
    default:
      break;
  }
  shell::ShowStatusMessage(s.rs, shell::status::kNotAValidEntry);
  shell::Beep(s.rs);
  return false;
}

}  // namespace

void SaveScreen(SaveSession& s) {
  s.customer = std::string(kCustomerLength, ' ');
  DrawIdentity(s);
  // The path is edited in this local copy and stored back at the end, also when the user leaves.
  // The store must come before returning, because the data file's folder is read from the
  // configuration afterwards.
  std::string path = s.rs.config.archive_path.Text();
  ArchiveIndex index(s.hooks.faults);
  if (OpenIndexAndFindRadio(s, index, path, OpeningKind::kSave, false, true)) {
    DrawCustomer(s);
    for (bool done = false; !done;) {
      shell::KeyCode key = shell::KeyRedraw;
      EditCustomer(s, key);
      done = HandleKey(s, index, path, key);
    }
  }
  index.CloseArchiveIndex();
  s.rs.config.archive_path.SetText(path);
}

}  // namespace zn::archive
