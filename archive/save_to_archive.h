// SAVE Codeplug Data To Archive File Disk, the Get/Save menu's F7: the codeplug in memory is
// encoded, the user confirms model and serial number and gives an optional customer name or ID,
// the radio is recorded in the index of the working archive and its data file is written there
// (the image saved before is kept as the previous version). When the working archive is on a
// fixed disk, the FILE BACKUP PROCEDURE then does the same in the backup folder.
#pragma once

#include <string>

#include "archive/archive_hooks.h"
#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::archive {

// `file_name` is the menu's file-name variable: it ends holding the name of the file last
// written, or the placeholder when no file was chosen. Needs a codeplug in memory (otherwise
// error-message box 12); a successful write of the working-archive data file makes it unchanged.
// Ends with the caller's key bar (caller_set) back; returns what it did for the key that opened it.
shell::KeyDone SaveToArchive(shell::RunState& rs, codeplug::CodeplugImage& image,
                             std::string& file_name, shell::KeyBarSet caller_set,
                             const ArchiveHooks& hooks = {});

}  // namespace zn::archive
