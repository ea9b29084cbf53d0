// Questions about the program's own standard streams.
#pragma once

namespace zn::platform {

// Whether standard error is a terminal (a progress bar may be drawn there) rather than a file or
// a pipe (which want whole lines).
bool StandardErrorIsTerminal();

}  // namespace zn::platform
