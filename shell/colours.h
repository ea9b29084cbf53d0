// The colour roles of the screen, as the configuration's eight slots give them.
#pragma once

#include "shell/run_state.h"

namespace zn::shell {

inline constexpr int kBlack = 0;
inline constexpr int kLightGrey = 7;
inline constexpr int kRed = 4;

int RoleColour(const RunState& rs, ColourRole role);
// Sets the current attribute to the colour of `fg` on the colour of `bg`.
void SetRoleColours(RunState& rs, ColourRole fg, ColourRole bg = kRoleBackground);
// Text on Background: body text, menus and clears.
void SetNormalColours(RunState& rs);
// Highlight on Background: values.
void SetHighlightColours(RunState& rs);
// Black on light grey, whatever the configuration: key bar, answer rows, field being edited.
void SetKeyBarColours(RunState& rs);

}  // namespace zn::shell
