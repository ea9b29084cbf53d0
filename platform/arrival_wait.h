// How a serial read waits for the next character. A wake-up from sleep costs the program tens of
// microseconds, and with one character in flight that is paid on every echo of a request; a UART
// polled by its owner pays nothing. So the stretch around the moment a character is due (the end
// of the last one written, when its echo comes back) and the stretch just before a deadline are
// polled instead of slept through; the rest of a wait is slept.
#pragma once

#include <chrono>
#include <optional>

#include "platform/clock.h"
#include "platform/serial_device.h"

namespace zn::platform {

// One bus character is ten bit times: start, seven data bits, parity, stop.
inline Duration CharacterTime(unsigned rate) {
  return std::chrono::duration_cast<Duration>(
      std::chrono::nanoseconds(10'000'000'000LL / (rate == 0 ? 1 : rate)));
}

// Polling starts this long before what it waits for: a sleep that ends there wakes up late by
// less than this.
inline constexpr std::chrono::microseconds kPollLead{150};
// How long after its due time an echo is still polled for; one that is later than this (a USB
// adapter holds characters for a millisecond or more) is slept for.
inline constexpr std::chrono::microseconds kPollTail{250};

struct WaitStep {
  bool poll = false;      // look again without sleeping
  TimePoint sleep_until;  // otherwise: sleep until then, or until a character arrives
};

// The next step of a read that has nothing yet at `now` and gives up at `deadline`; `due` is when
// a character is expected (the end of the last one written), if one is.
WaitStep PlanWait(TimePoint now, TimePoint deadline, std::optional<TimePoint> due);

// When the last of the characters written so far ends on the line.
class TransmitLine {
 public:
  // A character of `character_time` handed to the driver at `now`: it follows what is still
  // going out.
  void Wrote(TimePoint now, Duration character_time);
  // The end of the last character written, while an echo of it may still be polled for.
  std::optional<TimePoint> EchoDue(TimePoint now) const;
  // The last character written; nothing before the first.
  std::optional<LineEnd> Last() const;

 private:
  std::optional<TimePoint> ends_;
  Duration character_{};
};

}  // namespace zn::platform
