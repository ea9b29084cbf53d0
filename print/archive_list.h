// ARCHIVE FILE LIST: the radios of an archive folder's index, 40 to a printed page.
#pragma once

#include <string_view>

#include "archive/archive_index.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::print {

// Prints the list of the open index (whose last record is `last_record`) with the folder named
// `path` in each page's heading. An empty index prints one page of headings.
void PrintArchiveList(shell::RunState& rs, archive::ArchiveIndex& index, int last_record,
                      std::string_view path, shell::KeyBarSet set);

// The form the PRINT MENU uses: the folder is asked for first (the working archive to begin
// with), then F5 prints, F2 changes the folder, F10 or Esc leaves.
shell::KeyDone AskAndPrintArchiveList(shell::RunState& rs, shell::KeyBarSet caller_set);

}  // namespace zn::print
