// GET Codeplug Data From Archive Disk File, the Get/Save menu's F3: the user picks a radio of the
// working archive's index (from the list of serial numbers, by typing a serial number, or by the
// serial number of the radio on the bus), its data file is read into the raw image and decoded
// into the codeplug in memory.
#pragma once

#include <string>

#include "archive/archive_hooks.h"
#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::archive {

// Asks first when the codeplug in memory has unsaved changes. `file_name` is the menu's file-name
// variable: it ends holding the chosen name, or the placeholder when none was chosen. A file that
// is missing, refused or not a whole image leaves the codeplug as it was. Ends with
// the caller's key bar (caller_set) back; returns what it did for the key that opened it.
shell::KeyDone GetFromArchive(shell::RunState& rs, codeplug::CodeplugImage& image,
                              std::string& file_name, shell::KeyBarSet caller_set,
                              const ArchiveHooks& hooks = {});

// The RADIO SERIAL NUMBERS screen on its own: puts the chosen radio's file name into `file_name`
// (which keeps its value when none is chosen). The working archive path edited here is kept.
// Returns how it was left (kLeave, or kLeaveToMain for Esc).
shell::KeyDone ArchiveListScreen(shell::RunState& rs, std::string& file_name,
                                 const ArchiveHooks& hooks);

}  // namespace zn::archive
