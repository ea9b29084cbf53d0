// RADIO-WIDE SCAN OPTIONS: how a scanning radio chooses the modes it scans and its priority
// mode, and how long it waits on a mode, edited in the decoded codeplug.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// Called by the radio-wide screen (F7) with its set 3; ends with the caller's key bar (caller_set)
// back, and returns what it did for the key that opened it.
shell::KeyDone RadioWideScanScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                                   shell::KeyBarSet caller_set);

}  // namespace zn::editor
