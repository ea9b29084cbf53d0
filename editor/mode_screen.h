// MODE CONFIGURATION: one mode at a time, its frequencies, squelch types and codes and its
// options, edited in the decoded codeplug; GOTO, PREVIOUS and NEXT MODE move between modes.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// Called by the CHANGE/VIEW menu with its set 2; ends with the caller's key bar (caller_set)
// back, and returns what it did for the key that opened it.
shell::KeyDone ModeScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                          shell::KeyBarSet caller_set);

}  // namespace zn::editor
