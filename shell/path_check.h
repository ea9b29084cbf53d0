// The check of a default path typed on the PC configuration screen, on POSIX paths: "/" is the
// separator and a "\" typed by habit is read as one; the path must name an existing folder, taken
// from the working folder when it is relative. Drive letters do not exist here: "A:" is an
// ordinary (relative) name.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "shell/run_state.h"

namespace zn::shell {

// A path field's text as the system takes it: blank padding trimmed from both ends, each "\"
// turned into "/", and a trailing "/" dropped (except from "/" itself). Empty means the working
// folder.
std::string SystemPath(std::string_view field_text);

enum class PathCheck {
  kGood,
  kInvalid,  // holds a character no typed path has (a control character)
  kMissing,  // no such folder
};

// Checks without drawing: an empty path and "/" are good; any other must be an existing folder.
PathCheck CheckPathText(const platform::FileIo& files, std::string_view field_text);

// The status line that follows "Saved" on SETUP: which of the configured archive and backup paths
// does not exist yet (empty when both do), so a shop finds out before its first save.
std::string MissingPathsLine(const RunState& rs);

// The screen's check: "Invalid Path." or status 27 "PATH Does NOT Exist." in the status area
// for a bad path, which gives false. A missing medium while looking shows the critical-error box.
bool CheckPath(RunState& rs, std::string_view field_text);

}  // namespace zn::shell
