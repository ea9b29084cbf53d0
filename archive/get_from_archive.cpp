/*
 * Takes the user from the archive's list screen to a codeplug decoded in memory. GetFromArchive
 * opens the screen scope, asks about unsaved changes, lets ArchiveListScreen put a name into
 * file_name and hands a chosen name to LoadChosenFile. The raw image is filled first and decoded
 * only after a complete read; other results end in a message box or in the status lines of
 * ShowUnloaded.
 */
#include "archive/get_from_archive.h"

#include <cerrno>

#include "archive/archive_names.h"
#include "archive/archive_texts.h"
#include "archive/data_file_transfer.h"
#include "archive/screen_text.h"
#include "platform/file_error.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"
#include "shell/unsaved_changes.h"
#include "transfer/decode_into_memory.h"

namespace zn::archive {
namespace {

// Whether the file under the name was refused for what it is rather than missing.
bool Refused(const DataFileLoad& load) {
  // The error code counts only together with kDataFileNotOpened. A directory under the name
  // (EISDIR) is therefore refused, while ENOENT counts as missing and leads to the not-found box.
  const int error = load.outcome.error;
  return load.result == kDataFileNotOpened &&
         (error == platform::kNameIsALink || error == platform::kNotARegularFile ||
          error == EISDIR);
}

// What the status lines say when the file was found but gives no whole image that decodes; the
// codeplug in memory stays as it was.
void ShowUnloaded(shell::RunState& rs, const DataFileLoad& load) {
  shell::Beep(rs);
  switch (load.result) {
    case kDataFileNameRefused:
      ShowStatusText(rs, kBadFileName, kNotDecoded, true, true);
      break;
    case kDataFileTooLong:
      ShowStatusText(rs, kDataFileTooLongText, kNotDecoded, true, true);
      break;
    case kDataFileNotACodeplug:
      ShowStatusText(rs, kDataFileNotCodeplugText, kNotDecoded, true, true);
      break;
    case kDataFileNotOpened:
      // LoadChosenFile sends unopened files here only when Refused holds, so whatever is not a
      // link is a directory or another non-regular file.
      ShowStatusText(rs,
                     load.outcome.error == platform::kNameIsALink ? kDataFileLinkText
                                                                  : kDataFileNotRegularText,
                     kNotDecoded, true, true);
      break;
    default:
      // The byte count tells the user how much was there: a size of 1000 reads " Only 1000 Bytes;"
      // before the not-decoded text.
      ShowStatusText(rs, kDataFileDamagedText,
                     " Only " + std::to_string(load.size) + " Bytes;" + std::string(kNotDecoded),
                     true, true);
      break;
  }
}

void LoadChosenFile(shell::RunState& rs, codeplug::CodeplugImage& image,
                    const std::string& file_name, const ArchiveHooks& hooks) {
  ShowStatusText(rs, std::string(kCurrentFile) + file_name, "");
  const DataFileLoad load =
      ReadArchiveDataFile(rs, image.raw, rs.config.archive_path.Text(), file_name, hooks.faults);
  if (load.result == kDataFileRead) {
    // Cleared only once the file has been read, so a failed load keeps the version text.
    rs.radio_software_version.clear();
    transfer::DecodeIntoMemory(rs, image);
  } else if (load.result == kDataFileNotOpened && !Refused(load)) {
    // user_told prevents a second message about the same failure.
    if (!load.outcome.user_told)
      shell::ErrorMessageBox(rs, shell::box::kArchiveFileNotFound, shell::kBoxContinue);
  } else {
    ShowUnloaded(rs, load);
  }
}

}  // namespace

shell::KeyDone GetFromArchive(shell::RunState& rs, codeplug::CodeplugImage& image,
                              std::string& file_name, shell::KeyBarSet caller_set,
                              const ArchiveHooks& hooks) {
  const shell::ScreenScope screen(rs, shell::keybar::get_save::kGetFile, kGetTag, caller_set);
  if (!shell::MayDropCodeplug(rs)) return shell::KeyDone::kRedraw;
  // The placeholder doubles as the mark for no choice: the list screen leaves file_name alone when
  // nothing is picked, and the comparison below then skips the load.
  file_name = kPlaceholderName;
  const shell::KeyDone left = ArchiveListScreen(rs, file_name, hooks);
  if (file_name != kPlaceholderName) LoadChosenFile(rs, image, file_name, hooks);
  return shell::Returned(left);
}

}  // namespace zn::archive
