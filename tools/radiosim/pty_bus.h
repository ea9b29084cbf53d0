// The simulated bus on a pseudo-terminal in real time: what the program under test writes is
// put on the line as it arrives, at the rate it set its side to, and every character the line
// gives back (echoes, the radio's replies, noise) is written at the moment it ends.
#pragma once

#include <functional>
#include <optional>

#include "platform/pty_master.h"
#include "platform/signal_watch.h"
#include "sim/sim_line.h"

namespace zn::radiosim {

struct PtyBusPace {
  // Poll instead of sleeping while the line is in use: a wake-up from sleep is tens of
  // microseconds late, which a measurement would count against the program under test.
  bool busy_poll = false;
};

// Runs until a signal other than SIGUSR1 arrives, and gives it; SIGUSR1 calls `dump`.
int RunPtyBus(const platform::PtyMaster& pty, sim::SimLine& line,
              const platform::SignalWatch& signals, const std::function<void()>& dump,
              const PtyBusPace& pace);

}  // namespace zn::radiosim
