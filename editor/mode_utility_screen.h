// MODE UTILITY: adds, copies, deletes and moves modes of the decoded codeplug, keeping the HOME
// MODE, the scan lists and the PULSE-CODE data mode in step. Opened with F8 from the mode screen.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// Ends with the caller's key bar (caller_set) back, and returns
// what it did for the key that opened it; the mode count may have changed.
shell::KeyDone ModeUtilityScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                                 shell::KeyBarSet caller_set);

}  // namespace zn::editor
