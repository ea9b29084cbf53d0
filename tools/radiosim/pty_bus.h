// The simulated bus on a pseudo-terminal in real time: what the program under test writes is
// put on the line as it arrives, at the rate it set its side to, and every character the line
// gives back (echoes, the radio's replies, noise) is written at the moment it ends.
#pragma once

#include <chrono>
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

using platform::TimePoint;

// A busy poller keeps polling this long after the last character from the program under test,
// and from this long before the next character it delivers: at one character in flight the
// next one follows each echo within microseconds, and characters are 1 to 8 ms apart.
inline constexpr std::chrono::milliseconds kBusySpan{3};
// How long a bus with nothing to deliver sleeps before it looks again.
inline constexpr std::chrono::seconds kQuietWake{1};

// How the bus waits for its next event: sleeping to `deadline`, or, busy polling, looking once.
struct PtyBusWait {
  bool look = false;
  TimePoint deadline;
};

// The wait at `now`, `last_heard` being when the program under test last sent a character and
// `next` when the line next delivers one.
PtyBusWait PlanPtyBusWait(const PtyBusPace& pace, TimePoint now, TimePoint last_heard,
                          std::optional<TimePoint> next);

// Runs until a signal other than SIGUSR1 arrives, and gives it; SIGUSR1 calls `dump`.
int RunPtyBus(const platform::PtyMaster& pty, sim::SimLine& line,
              const platform::SignalWatch& signals, const std::function<void()>& dump,
              const PtyBusPace& pace);

}  // namespace zn::radiosim
