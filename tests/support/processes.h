// Other processes as the tests see them, from /proc.
#pragma once

#include <string>

namespace zn::testing {

// The state letter of the process `pid` (R running, S asleep, Z ended...), or '\0' when it is
// gone.
char ProcessState(const std::string& pid);
// Whether the process `pid` is gone or has ended and waits only to be reaped.
bool ProcessEnded(const std::string& pid);

// The line a process wrote into `path` (its pid, say), or empty while it holds no whole line.
std::string PidIn(const std::string& path);

}  // namespace zn::testing
