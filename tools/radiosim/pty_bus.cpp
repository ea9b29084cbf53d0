#include "tools/radiosim/pty_bus.h"

#include <signal.h>

#include <chrono>

namespace zn::radiosim {
namespace {

using Clock = std::chrono::steady_clock;

// Writes every character that has ended by now; their line errors cannot travel.
void Deliver(const platform::PtyMaster& pty, sim::SimLine& line) {
  while (auto rx = line.TakeArrival(Clock::now())) pty.Write(rx->ch);
}

void Take(const platform::PtyMaster& pty, sim::SimLine& line) {
  const auto bytes = pty.ReadAvailable();
  const auto now = Clock::now();
  if (const unsigned rate = pty.SlaveRate(); rate != 0) line.SetPcRate(rate);
  for (std::uint8_t b : bytes) line.PcSends(now, b);
}

}  // namespace

PtyBusWait PlanPtyBusWait(const PtyBusPace& pace, TimePoint now, TimePoint last_heard,
                          std::optional<TimePoint> next) {
  if (!pace.busy_poll) return {false, next ? *next : now + kQuietWake};
  if (now < last_heard + kBusySpan || (next && *next < now + kBusySpan)) return {true, now};
  return {false, next ? *next - kBusySpan : now + kQuietWake};
}

int RunPtyBus(const platform::PtyMaster& pty, sim::SimLine& line,
              const platform::SignalWatch& signals, const std::function<void()>& dump,
              const PtyBusPace& pace) {
  Clock::time_point last_heard{};
  for (;;) {
    line.radio().Poll();  // the radio's own key-up limit acts without a request
    Deliver(pty, line);
    const PtyBusWait wait = PlanPtyBusWait(pace, Clock::now(), last_heard, line.NextArrival());
    switch (wait.look ? pty.Look(signals.fd()) : pty.Wait(wait.deadline, signals.fd())) {
      case platform::PtyMaster::Wake::kReadable:
        Take(pty, line);
        last_heard = Clock::now();
        break;
      case platform::PtyMaster::Wake::kOther:
        while (const auto sig = signals.Take()) {
          if (*sig != SIGUSR1) return *sig;
          dump();
        }
        break;
      case platform::PtyMaster::Wake::kDeadline:
        break;
    }
  }
}

}  // namespace zn::radiosim
