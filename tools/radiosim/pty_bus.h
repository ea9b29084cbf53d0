// The simulated bus on a pseudo-terminal in real time: what the program under test writes is
// put on the line as it arrives, at the rate it set its side to, and every character the line
// gives back (echoes, the radio's replies, noise) is written at the moment it ends.
#pragma once

#include <functional>

#include "platform/pty_master.h"
#include "platform/signal_watch.h"
#include "sim/sim_line.h"

namespace zn::radiosim {

// Runs until a signal other than SIGUSR1 arrives; SIGUSR1 calls `dump`.
void RunPtyBus(const platform::PtyMaster& pty, sim::SimLine& line,
               const platform::SignalWatch& signals, const std::function<void()>& dump);

}  // namespace zn::radiosim
