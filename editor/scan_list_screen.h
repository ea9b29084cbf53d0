// MODE SLAVED SCAN LIST: the scan list a mode is slaved to, its members, and the other modes
// slaved to the same list, edited in the decoded codeplug.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// Called by the mode screen (F6) on its mode, with its set 7, while NON-PRIORITY MODES is Mode
// Slave; ends with the caller's key bar (caller_set)
// back, and returns what it did for the key that opened it.
shell::KeyDone ScanListScreen(shell::RunState& rs, codeplug::CodeplugImage& image, int mode,
                              shell::KeyBarSet caller_set);

}  // namespace zn::editor
