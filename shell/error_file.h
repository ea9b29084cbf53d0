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

// Lines end in LF or CR LF (the last may have none); a line longer than 40 characters is cut at 40
// and the rest of it skipped, so later messages keep their numbers. Lines after the 236th are not
// read. Each line is held on its own, so the PC's 5,000-byte store has no limit to give here: any
// file of 236 lines loads, and none can overflow anything. A failed load leaves `store` unchanged.
int LoadErrorMessages(ErrorMessages& store, std::istream& in);
int LoadErrorMessages(ErrorMessages& store, const std::filesystem::path& file);

}  // namespace zn::shell
