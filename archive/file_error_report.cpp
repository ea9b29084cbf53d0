/*
 * Carries a file operation's outcome to the status lines. RunArchiveFileOperation records the last
 * errno and whether the user has been told, and ShowFileFailure uses that flag to choose between a
 * blank second line and the text from FailureReason.
 */
#include "archive/file_error_report.h"

#include <cerrno>

#include "archive/data_files.h"
#include "archive/screen_text.h"
#include "platform/dos_error.h"
#include "platform/file_error.h"
#include "shell/critical_error.h"
#include "shell/input.h"

namespace zn::archive {

FileOutcome RunArchiveFileOperation(shell::RunState& rs, const std::function<int()>& operation) {
  const shell::FileOperationResult result =
      shell::RunFileOperation(rs, platform::DeviceKind::kDisk, operation);
  return FileOutcome{result.error, result.user_told};
}

std::string FailureReason(int error) {
  switch (error) {
    case platform::kNameIsALink:
      return " A Link: Links Are Not Followed.";
    case platform::kNotARegularFile:
    // EISDIR shares this text because a folder opened as a file is also no regular file.
    case EISDIR:
      return " Not A Regular File.";
    case kNotACodeplug:
      return " Not A Codeplug Image.";
    case EFBIG:
      return " Longer Than A Codeplug Image.";
    default:
      return " " + platform::ErrorText(error);
  }
}

void ShowFileFailure(shell::RunState& rs, std::string_view what, const FileOutcome& outcome) {
  // Lets callers pass each outcome on without testing it first.
  if (outcome.error == 0) return;
  shell::Beep(rs);
  ShowStatusText(rs, what, outcome.user_told ? " " : FailureReason(outcome.error), true, true);
}

}  // namespace zn::archive
