// MODE UTILITY: adds, copies, deletes and moves modes of the decoded codeplug, keeping the HOME
// MODE, the scan lists and the PULSE-CODE data mode in step. Opened with F8 from the mode screen.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/run_state.h"

namespace zn::editor {

// Ends with LeaveScreen(caller_set); the mode count may have changed.
void ModeUtilityScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                       shell::KeyBarSet caller_set);

}  // namespace zn::editor
