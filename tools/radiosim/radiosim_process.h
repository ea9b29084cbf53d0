// zn410-radiosim as a child process, for the programs and tests that drive the real serial code
// against it: its device path is the first line it prints.
#pragma once

#include "platform/child_process.h"

namespace zn::radiosim {

using RadiosimProcess = platform::ChildProcess;

}  // namespace zn::radiosim
