// Loading ERRORS.DAT: 59 messages of four lines, 236 lines in all.
#pragma once

#include <filesystem>
#include <istream>

#include "shell/error_messages.h"

namespace zn::shell {

inline constexpr std::size_t kErrorLineLength = 40;

enum ErrorFileResult : int {
  kErrorsLoaded = 0,
  kErrorsNotOpened = 1,
  kErrorsNoMemory = 2,
  kErrorsTooShort = 3,  // the file ends before its 236th line
};

// Lines end in LF or CR LF; a line longer than 40 characters is cut at 40 and the rest of it
// skipped, so later messages keep their numbers. Lines after the 236th are not read.
int LoadErrorMessages(ErrorMessages& store, std::istream& in);
int LoadErrorMessages(ErrorMessages& store, const std::filesystem::path& file);

}  // namespace zn::shell
