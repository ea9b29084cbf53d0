// PRINT MENU: the channel information of the codeplug in memory, the archive file list of a
// folder, and the alignment summary from the radio or from the codeplug image.
#pragma once

#include "codeplug/codeplug_image.h"
#include "print/alignment_summary.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::print {

// Main menu F5; `radio` reads the alignment summary's values from the radio on the bus.
shell::KeyDone PrintMenu(shell::RunState& rs, const codeplug::CodeplugImage& image,
                         const RadioAlignmentSource& radio, shell::KeyBarSet caller_set);

}  // namespace zn::print
