/*
 * Turns colour roles into the terminal's current attribute, reading rs.config.colours at each
 * call, so a changed setting takes effect the next time colours are set.
 */
#include "shell/colours.h"

namespace zn::shell {

int RoleColour(const RunState& rs, ColourRole role) {
  return rs.config.colours[static_cast<std::size_t>(role)];
}

void SetRoleColours(RunState& rs, ColourRole fg, ColourRole bg) {
  rs.tty.SetColour(RoleColour(rs, fg), RoleColour(rs, bg));
}

void SetNormalColours(RunState& rs) {
  SetRoleColours(rs, kRoleText);
}

void SetHighlightColours(RunState& rs) {
  SetRoleColours(rs, kRoleHighlight);
}

void SetKeyBarColours(RunState& rs) {
  rs.tty.SetColour(kBlack, kLightGrey);
}

}  // namespace zn::shell
