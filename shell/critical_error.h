// The critical-error box: a disk or printer operation that fails with a hardware condition (a
// write-protected or full disk, a missing medium, an I/O error, a printer out of paper or off line)
// stops, and the user decides: F2 tries the operation again, F10 gives it up so that its caller
// reports the failure in its own way. A condition without its own text (the general failure)
// offers only leaving the program.
//
// File and printer code runs its operation through RunFileOperation:
//
//   const auto result = RunFileOperation(rs, platform::DeviceKind::kDisk,
//                                        [&] { return rs.files.WriteWhole(path, bytes); });
//   if (result.error != 0 && !result.user_told) { ...say what failed... }
#pragma once

#include <functional>

#include "platform/dos_error.h"
#include "shell/run_state.h"

namespace zn::shell {

enum class CriticalAnswer { kRetry, kFail };

// Draws the box over whatever is on the screen and waits for a permitted answer; the screen under
// it comes back. The general case throws platform::Terminated (the program's entry restores the
// terminal), as the PC's handler answered "abort".
CriticalAnswer CriticalErrorBox(RunState& rs, const platform::DosExtendedError& error);

struct FileOperationResult {
  int error = 0;           // 0, or the errno the operation finally failed with
  bool user_told = false;  // the box was shown and the user gave the operation up with F10
};

// Runs `operation` (0 or an errno) until it succeeds, fails in an ordinary way (returned at once,
// no box), or fails critically and the user answers F10. F2 runs it again.
FileOperationResult RunFileOperation(RunState& rs, platform::DeviceKind device,
                                     const std::function<int()>& operation);

}  // namespace zn::shell
