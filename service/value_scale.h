// The scale of an adjustment screen: a 31-character line-drawing ruler with the range's minimum
// and maximum above its ends, "MIN" and "MAX" below them, and a shade marker where the value
// stands.
#pragma once

#include "shell/run_state.h"

namespace zn::service {

inline constexpr int kScaleWidth = 31;

// Where the marker stands, 0 to 30: value x 30 / (maximum - minimum), cut toward zero. A range
// whose maximum equals its minimum has nowhere to go: the marker stands at the left end.
int ScaleMarkerOffset(int value, int minimum, int maximum);

// Draws the scale with its end labels in the body window, its left end at (column, row).
void DrawValueScale(shell::RunState& rs, int column, int row, int minimum, int maximum);
// Moves the marker from offset `from` (-1: none drawn yet) to where `value` stands; the ruler
// character under the old marker comes back. Gives the new offset.
int MoveScaleMarker(shell::RunState& rs, int column, int row, int from, int value, int minimum,
                    int maximum);

}  // namespace zn::service
