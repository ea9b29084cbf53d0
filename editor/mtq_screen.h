// MTQ Configuration: the eight squelch-code pairs of the MTQ table, one entry at a time, edited
// in the decoded codeplug.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// Called by the radio-wide screen (F3) with its set 3 while MTQ is enabled. A model of a class
// other than 2 has no MTQ table: error-message box 48, and the screen is not opened (kSpent).
// Otherwise the screen runs and ends with the caller's key bar (caller_set) back; it returns what
// it did for the key that opened it.
shell::KeyDone MtqScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                         shell::KeyBarSet caller_set);

}  // namespace zn::editor
