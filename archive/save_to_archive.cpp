/*
 * Encodes the codeplug once and then runs up to two passes, each a screen that chooses a file name
 * followed by the write of that data file. Both passes share one SaveSession, so the encoded image
 * and the customer typed in the first are there for the second. The file name is also the signal
 * between screen and pass: it is reset to the placeholder first, and finding it unchanged means
 * the user left. The backup pass follows only when a name was chosen in the first and the working
 * folder is on a fixed disk.
 */
#include "archive/save_to_archive.h"

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "archive/archive_texts.h"
#include "archive/data_file_transfer.h"
#include "archive/index_entry.h"
#include "archive/save_screens.h"
#include "archive/screen_text.h"
#include "codeplug/codeplug_codec.h"
#include "codeplug/raw_image.h"
#include "platform/disk_space.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/status_messages.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"
#include "transfer/radio_error.h"

namespace zn::archive {
namespace {

enum class Pass { kWorking, kBackup };

bool HasCodeplug(const shell::RunState& rs) {
  return rs.codeplug_state == shell::CodeplugUnchanged ||
         rs.codeplug_state == shell::CodeplugChanged;
}

// The image the save writes, rebuilt from the decoded records.
bool Encode(shell::RunState& rs, codeplug::CodeplugImage& image) {
  // The encoder leaves bytes it does not write as they are, so without this blanking, remains of
  // an earlier image would go into the file.
  codeplug::BlankRawImage(image.raw);
  shell::ShowStatus(rs, true, false, shell::status::kDecodingCodeplug);
  const codeplug::RadioErrorCode code = codeplug::EncodeCodeplug(image);
  shell::ClearStatus(rs);
  if (code == 0) return true;
  transfer::ShowRadioError(rs, code);
  return false;
}

std::string FolderOfPass(const shell::RunState& rs, Pass pass) {
  return (pass == Pass::kWorking ? rs.config.archive_path : rs.config.backup_path).Text();
}

// Writes the data file of the name the screen chose; true when it was written.
bool WriteChosenFile(SaveSession& s, Pass pass) {
  shell::RunState& rs = s.rs;
  // The name may come from an existing index entry and not from this radio's serial number, so it
  // is checked before it becomes part of a path.
  if (!IsDataFileName(s.file_name)) {
    ShowStatusText(rs, kDataFileNotSaved, " " + std::string(kBadFileName), true, true);
    return false;
  }
  ShowStatusText(rs, std::string(kCurrentFile) + s.file_name, "");
  const DataFileWrite write =
      WriteArchiveDataFile(rs, s.image.raw, FolderOfPass(rs, pass), s.file_name, kSavedImageSize,
                           pass == Pass::kWorking, s.hooks.faults);
  if (write.result == 0) {
    shell::ClearStatus(rs);
    rs.codeplug_state = shell::CodeplugUnchanged;
  } else if (write.previous_not_kept) {
    // This case has its own text and is tested before the general failure, which would report the
    // write's outcome instead.
    shell::Beep(rs);
    ShowStatusText(rs, kDataFileNotSaved, kPreviousNotKept, true, true);
  } else {
    ShowFileFailure(rs, kDataFileNotSaved, write.outcome);
  }
  shell::DrawKeyBar(rs, shell::keybar::get_save::kSaveFile);
  return write.result == 0;
}

// One pass: its screen, then the data file it chose. False when the user left without saving.
bool SavePass(SaveSession& s, Pass pass) {
  s.file_name = kPlaceholderName;
  if (pass == Pass::kWorking) {
    SaveScreen(s);
  } else {
    BackupScreen(s);
  }
  if (s.file_name == kPlaceholderName) return false;
  // The write's result is deliberately not passed on: true means only that a name was chosen, so
  // the backup pass can still follow a failed working write.
  WriteChosenFile(s, pass);
  return true;
}

}  // namespace

shell::KeyDone SaveToArchive(shell::RunState& rs, codeplug::CodeplugImage& image,
                             std::string& file_name, shell::KeyBarSet caller_set,
                             const ArchiveHooks& hooks) {
  if (!HasCodeplug(rs)) {
    shell::ErrorMessageBox(rs, shell::box::kNoCodeplugToProgram, shell::kBoxContinue);
    return shell::KeyDone::kSpent;
  }
  const shell::ScreenScope screen(rs, shell::keybar::get_save::kSaveFile, kSaveTag, caller_set);
  if (Encode(rs, image)) {
    SaveSession s{rs,
                  image,
                  file_name,
                  hooks,
                  PadSerial(image.personality.serial_number),
                  Fit(image.personality.model_number, kModelLength),
                  std::string(kCustomerLength, ' ')};
    // A disk test supplied in the hooks takes the place of the platform's own.
    const auto fixed = hooks.fixed_disk ? hooks.fixed_disk : platform::IsFixedDisk;
    // The folder is read only after the first pass has returned, because the user may have changed
    // the archive path on that screen.
    if (SavePass(s, Pass::kWorking) && fixed(FolderPath(FolderOfPass(rs, Pass::kWorking)))) {
      SavePass(s, Pass::kBackup);
    }
    return shell::Returned(s.left);
  }
  return shell::KeyDone::kRedraw;
}

}  // namespace zn::archive
