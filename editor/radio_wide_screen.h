// RADIO-WIDE CONFIGURATION: what identifies the radio, and the options that hold for the whole
// radio, edited in the decoded codeplug.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/run_state.h"

namespace zn::editor {

// Called by the CHANGE/VIEW menu with its set 2; ends with LeaveScreen(caller_set).
void RadioWideScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                     shell::KeyBarSet caller_set);

}  // namespace zn::editor
