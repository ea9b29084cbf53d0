// The two screens of the save flow and the steps they share (internal to the save flow).
#pragma once

#include <string>

#include "archive/archive_hooks.h"
#include "archive/archive_index.h"
#include "archive/index_opening.h"
#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::archive {

struct SaveSession {
  shell::RunState& rs;
  codeplug::CodeplugImage& image;
  std::string& file_name;  // the menu's file-name variable
  const ArchiveHooks& hooks;
  std::string serial;                            // ten characters
  std::string model;                             // sixteen characters
  std::string customer;                          // fifteen characters, kept from pass 1 to pass 2
  shell::KeyDone left = shell::KeyDone::kLeave;  // how the user left without saving
};

// Pass 1, SAVE CODEPLUG DATA TO ARCHIVE FILE, and pass 2, FILE BACKUP PROCEDURE. Each leaves the
// chosen name in the file-name variable, or the placeholder when the user left without saving.
void SaveScreen(SaveSession& s);
void BackupScreen(SaveSession& s);

// With the index open: looks the radio up, its file name into the file-name variable; with
// `read_customer` a radio already archived brings its customer ID into the field.
void FindRadio(SaveSession& s, ArchiveIndex& index, bool read_customer);
// Opens an index on the screen (editing its path when `edit`) and looks the radio up in it, as
// FindRadio; false when the user left the path with F10 or Esc, after AbandonSave.
bool OpenIndexAndFindRadio(SaveSession& s, ArchiveIndex& index, std::string& path, OpeningKind kind,
                           bool edit, bool read_customer);
// F8: records the radio in the open index (updated when it is there, appended when not), with
// today's date, and leaves the file name to write in the file-name variable.
void RecordRadioStep(SaveSession& s, ArchiveIndex& index);
// F10 and Esc (`how` they leave): the file-name variable goes back to the placeholder; Esc also
// unwinds.
void AbandonSave(SaveSession& s, shell::KeyDone how);

}  // namespace zn::archive
