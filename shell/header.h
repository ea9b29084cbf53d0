// The fixed frame of every screen, its header lines, and framed pop-up boxes.
#pragma once

#include "shell/run_state.h"

namespace zn::shell {

inline constexpr std::string_view kHeaderTitle = "HALVERON Radio Service Software        ";

// The double-line frame with its two header panels; leaves the full screen selected.
void DrawFrame(RunState& rs);
// "<model description>" and "Model: <model number>" in the header.
void DrawModelLine(RunState& rs);
// The screen tag; a tag longer than the line shows its last 38 characters.
void DrawTagLine(RunState& rs);
// A single-line framed pop-up over columns x1+1..x2, rows y1+1..y2; its inside is selected and
// cleared. ClosePopup (on rs.tty) takes it away.
void DrawBox(RunState& rs, int x1, int y1, int x2, int y2);

}  // namespace zn::shell
