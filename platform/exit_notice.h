// What the program must still tell the user when it ends, after the terminal is given back (a
// full-screen program's own messages vanish with its screen): a radio that may still be
// transmitting, values it may still hold. Written to standard error by the program's entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zn::platform {

// Adds one line (without its line end) to say at the end.
void LeaveExitNotice(std::string_view line);
// The lines left so far, in order.
std::vector<std::string> ExitNotices();
// Writes them to standard error, each on its line, and forgets them.
void WriteExitNotices();

}  // namespace zn::platform
