// The program's time base: a monotonic clock for every wait and deadline, and the wall clock for
// printed dates. Tests use VirtualClock, whose time moves only when the program waits.
#pragma once

#include <chrono>
#include <cstdint>

namespace zn::platform {

using Duration = std::chrono::steady_clock::duration;
using TimePoint = std::chrono::steady_clock::time_point;
using std::chrono::milliseconds;

// One tick of the PC timer, 1/18.2065 s; bus time-outs are counted in these.
using Tick = std::chrono::duration<std::int64_t, std::ratio<54925, 1000000>>;

// Local calendar time as the printed page headers and archive dates want it.
struct WallTime {
  int year = 1980;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
  // Blocks until `t` (returns at once when it has passed).
  virtual void SleepUntil(TimePoint t) = 0;
  virtual WallTime LocalTime() const = 0;

  void SleepFor(Duration d) { SleepUntil(Now() + d); }
};

class SystemClock final : public Clock {
 public:
  TimePoint Now() const override;
  void SleepUntil(TimePoint t) override;
  WallTime LocalTime() const override;
};

// Time moves only through SleepUntil and Advance, so a two-second message costs a test nothing
// and every timing case is exact.
class VirtualClock final : public Clock {
 public:
  TimePoint Now() const override { return now_; }
  void SleepUntil(TimePoint t) override {
    if (t > now_) now_ = t;
  }
  WallTime LocalTime() const override { return wall_; }

  void Advance(Duration d) { now_ += d; }
  void SetLocalTime(const WallTime& w) { wall_ = w; }

 private:
  TimePoint now_{std::chrono::hours(1000)};
  WallTime wall_{2026, 12, 22, 9, 30, 0};
};

}  // namespace zn::platform
