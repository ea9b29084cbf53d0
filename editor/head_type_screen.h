// CHANGE CONTROL HEAD TYPE MENU: the technician picks the control head the radio is fitted with;
// the codeplug follows it on every way out of the screen. CANCEL CHANGES goes back to the
// codeplug as the screen found it; F6 opens the editor, F8 twice programs the radio.
#pragma once

#include "codeplug/codeplug_image.h"
#include "editor/program_radio.h"
#include "shell/run_state.h"

namespace zn::editor {

// What the SERVICE menu's F7 calls with its own set: error-message box 8 when there is no
// codeplug in memory, the head-type screen otherwise.
void ControlHeadChange(shell::RunState& rs, codeplug::CodeplugImage& image,
                       const ProgramRadio& program, shell::KeyBarSet caller_set);

// The screen itself; ends with LeaveScreen(caller_set).
void HeadTypeScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                    const ProgramRadio& program, shell::KeyBarSet caller_set);

}  // namespace zn::editor
