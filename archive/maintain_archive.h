// DELETE, RESTORE and UPDATE of the FILE MAINTENANCE menu: radio by radio on the list of serial
// numbers of an index (the get screen's list, with PgUp showing the page before). DELETE removes
// a radio from the working archive; RESTORE copies one from the backup into the working archive;
// UPDATE copies one from the working archive into the backup.
#pragma once

#include "archive/archive_hooks.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::archive {

enum class Maintenance { kDelete, kRestore, kUpdate };

// The operation's screen until F10 or Esc. Paths edited on it stay the working archive and
// backup paths for the rest of the run (they are not written to the configuration file). Ends
// with the caller's key bar (caller_set) back; returns what it did for the key that opened it.
shell::KeyDone MaintainArchive(shell::RunState& rs, Maintenance operation,
                               shell::KeyBarSet caller_set, const ArchiveHooks& hooks = {});

}  // namespace zn::archive
