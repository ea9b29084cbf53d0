// PULSE-CODE SIGNALING OPTIONS: the unit, group and fleet IDs, the delays and the options of the
// PULSE-CODE system, edited in the decoded codeplug.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// Called by the signalling screen with its set 5; ends with the caller's key bar (caller_set)
// back, and returns what it did for the key that opened it.
shell::KeyDone PulseCodeScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                               shell::KeyBarSet caller_set);

}  // namespace zn::editor
