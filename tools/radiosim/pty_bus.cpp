#include "tools/radiosim/pty_bus.h"

#include <signal.h>

#include <chrono>

namespace zn::radiosim {
namespace {

using Clock = std::chrono::steady_clock;

// A busy poller keeps polling this long after the last character from the program under test,
// and from this long before the next character it delivers: at one character in flight the
// next one follows each echo within microseconds, and characters are 1 to 8 ms apart.
constexpr std::chrono::milliseconds kBusySpan{3};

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

// How the bus waits for its next event: sleeping to `deadline`, or, busy polling, looking once.
struct NextWait {
  bool look = false;
  Clock::time_point deadline;
};

NextWait PlanNext(const PtyBusPace& pace, Clock::time_point last_heard,
                  std::optional<Clock::time_point> next) {
  const auto now = Clock::now();
  if (!pace.busy_poll) return {false, next ? *next : now + std::chrono::seconds(1)};
  if (now < last_heard + kBusySpan || (next && *next < now + kBusySpan)) return {true, now};
  return {false, next ? *next - kBusySpan : now + std::chrono::seconds(1)};
}

}  // namespace

int RunPtyBus(const platform::PtyMaster& pty, sim::SimLine& line,
              const platform::SignalWatch& signals, const std::function<void()>& dump,
              const PtyBusPace& pace) {
  Clock::time_point last_heard{};
  for (;;) {
    line.radio().Poll();  // the radio's own key-up limit acts without a request
    Deliver(pty, line);
    const NextWait wait = PlanNext(pace, last_heard, line.NextArrival());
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
