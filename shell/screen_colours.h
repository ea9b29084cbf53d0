// The CONFIGURE SCREEN screen of the SETUP menu: the monitor type and six colour slots, stepped
// with the arrows while the whole screen is drawn again in the new colours at every step.
#pragma once

#include <array>
#include <string_view>

#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::shell {

// The sixteen PC colours by number, right-aligned in 10 characters.
inline constexpr std::array<std::string_view, 16> kColourNames = {
    "     Black", "      Blue", "     Green", "      Cyan", "       Red", "   Magenta",
    "     Brown", "   Lt Gray", "   Dk Gray", "   Lt Blue", "  Lt Green", "   Lt Cyan",
    "    Lt Red", "Lt Magenta", "    Yellow", "     White"};

// The name shown for a slot's colour number (a blinking foreground shows its colour's name).
std::string_view ColourName(int colour);
// One step of a slot's colour: foregrounds run 0 to 15 and wrap (a blinking one stays blinking),
// the Background slot runs 0 to 7.
int StepColour(int colour, bool background, bool up);

// `set` is the caller's key-bar set. The colours stay in force for the rest of the run; only F8
// writes them to ZN410.CFG.
KeyDone ScreenColours(RunState& rs, KeyBarSet set);

}  // namespace zn::shell
