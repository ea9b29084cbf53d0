// The SCREEN PRINT UTILITY: the body window of the current screen, as it stands, to the printer.
#pragma once

#include <cstdint>

#include "shell/run_state.h"

namespace zn::shell {

// Prints body rows 1-15, columns 1-78, with the line characters turned into plain ASCII. With
// `header` a page header titled with the screen tag comes first (`radio_lines` adds the model,
// serial and software lines); `form_feed` ends the sheet. `set` is the key bar shown afterwards.
void ScreenPrint(RunState& rs, bool radio_lines, bool header, bool form_feed, KeyBarSet set);

// What the screen print makes of one screen cell's character.
char ScreenPrintCharacter(std::uint8_t ch);

}  // namespace zn::shell
