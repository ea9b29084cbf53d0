// SIGNALING OPTION SELECTIONS: which signalling system the radio carries (none, PULSE-CODE,
// DTMF, single tone or PAGE TONE), and F8 to the options screen of the selected one.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// Called by the radio-wide screen with its set 3; ends with the caller's key bar (caller_set)
// back, and returns what it did for the key that opened it.
shell::KeyDone SignallingScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                                shell::KeyBarSet caller_set);

// The defaults a system gets when it is selected with nothing set up: PULSE-CODE and DTMF,
// each only when it is empty; the tone systems always hold theirs.
void ApplySelectedSystemDefaults(codeplug::CodeplugImage& image);

}  // namespace zn::editor
