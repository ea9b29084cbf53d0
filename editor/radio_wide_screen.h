// RADIO-WIDE CONFIGURATION: what identifies the radio, and the options that hold for the whole
// radio, edited in the decoded codeplug.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// Called by the CHANGE/VIEW menu with its set 2; ends with the caller's key bar (caller_set)
// back, and returns what it did for the key that opened it.
shell::KeyDone RadioWideScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                               shell::KeyBarSet caller_set);

}  // namespace zn::editor
