// CREATE Directory Path (FILE MAINTENANCE F4): a new archive folder with an empty archive index.
#pragma once

#include <string>
#include <string_view>

#include "archive/archive_hooks.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::archive {

enum class FolderMade {
  kCreated,         // the folder and its empty index
  kCreatedNoIndex,  // the folder, but its index could not be created
  kExists,          // a folder of that name was there already; it and its index are untouched
  kFailed,          // nothing was created (no permission, no parent folder, read-only medium...)
};

struct MadeFolder {
  FolderMade outcome = FolderMade::kFailed;
  int error = 0;  // errno of the failed folder or index creation
};

// Makes the folder a path text names, one level, and an empty index in it.
MadeFolder MakeArchiveFolder(std::string_view path_text, const FileFaults* faults = nullptr);

// The screen: the path is edited (it starts as the working archive path, which it never
// changes) and Enter makes the folder, until F10 or Esc. Ends with the caller's key bar
// (caller_set) back; returns what it did for the key that opened it.
shell::KeyDone MakeArchivePath(shell::RunState& rs, shell::KeyBarSet caller_set,
                               const ArchiveHooks& hooks = {});

}  // namespace zn::archive
