// FILE MAINTENANCE MENU (main menu F6): a new archive folder, and deleting, restoring and
// updating radios between the working archive and the backup.
#pragma once

#include "archive/archive_hooks.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::archive {

shell::KeyDone FileMaintenanceMenu(shell::RunState& rs, shell::KeyBarSet caller_set,
                                   const ArchiveHooks& hooks = {});

}  // namespace zn::archive
