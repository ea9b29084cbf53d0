/*
 * Runs an archive file operation under the shell's critical-error handling and turns the error it
 * ends with into a beep and two status lines.
 */
#include "archive/file_error_report.h"

#include "archive/screen_text.h"
#include "platform/dos_error.h"
#include "platform/file_io.h"
#include "shell/critical_error.h"
#include "shell/input.h"

namespace zn::archive {

FileOutcome RunArchiveFileOperation(shell::RunState& rs, const std::function<int()>& operation) {
  const shell::FileOperationResult result =
      shell::RunFileOperation(rs, platform::DeviceKind::kDisk, operation);
  return FileOutcome{result.error, result.user_told};
}

void ShowFileFailure(shell::RunState& rs, std::string_view what, const FileOutcome& outcome) {
  if (outcome.error == 0) return;
  shell::Beep(rs);
  const std::string reason = outcome.user_told ? " " : " " + platform::ErrorText(outcome.error);
  ShowStatusText(rs, what, reason, true, true);
}

}  // namespace zn::archive
