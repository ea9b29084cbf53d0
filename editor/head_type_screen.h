// CHANGE CONTROL HEAD TYPE MENU: the technician picks the control head the radio is fitted with;
// the codeplug follows it on every way out of the screen. CANCEL CHANGES goes back to the
// codeplug as the screen found it; F6 opens the editor, F8 twice programs the radio.
#pragma once

#include "codeplug/codeplug_image.h"
#include "editor/program_radio.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// What the SERVICE menu's F7 calls with its own set: error-message box 8 when there is no
// codeplug in memory (kSpent), the head-type screen otherwise.
shell::KeyDone ControlHeadChange(shell::RunState& rs, codeplug::CodeplugImage& image,
                                 const ProgramRadio& program, shell::KeyBarSet caller_set);

// The screen itself; ends with the caller's key bar (caller_set) back, and returns what it did for
// the key that opened it.
shell::KeyDone HeadTypeScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                              const ProgramRadio& program, shell::KeyBarSet caller_set);

}  // namespace zn::editor
