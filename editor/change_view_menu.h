// The CHANGE/VIEW CODEPLUG MENU, the way into the codeplug editor: F2 the radio-wide
// configuration, F5 the mode configuration.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// From the main menu (its set 3, `from_head_screen` false) or from the head-type screen (its set
// 13, true): the F10 line, the tag and the MenuId restored on leaving follow the caller. Ends
// with the caller's key bar (caller_set) back, and returns what it did for the key that opened it.
shell::KeyDone ChangeViewMenu(shell::RunState& rs, codeplug::CodeplugImage& image,
                              shell::KeyBarSet caller_set, bool from_head_screen);

}  // namespace zn::editor
