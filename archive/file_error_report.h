// How the archive screens run a file operation and tell the user of its failure.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/run_state.h"

namespace zn::archive {

struct FileOutcome {
  int error = 0;           // 0, or the errno the operation finally failed with
  bool user_told = false;  // the user saw the failure and gave the operation up
};

// Runs `operation` (0 or an errno). A failure that is a hardware condition (a write-protected or
// full disk, a missing medium, an I/O error) shows the critical-error box: F2 runs it again, F10
// gives it up.
FileOutcome RunArchiveFileOperation(shell::RunState& rs, const std::function<int()>& operation);

// Status line 2 for a file the archive refused or could not use: what the refusal was (a link,
// not a regular file, not a codeplug, too long) or the system's text, after one blank.
std::string FailureReason(int error);

// `what` on status line 1, blinking for two seconds with a beep, and on line 2 the reason for the
// error unless the critical-error box has named it already; nothing for success.
void ShowFileFailure(shell::RunState& rs, std::string_view what, const FileOutcome& outcome);

}  // namespace zn::archive
