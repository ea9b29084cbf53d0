#include "platform/clock.h"

#include <cerrno>
#include <ctime>

namespace zn::platform {

TimePoint SystemClock::Now() const {
  return std::chrono::steady_clock::now();
}

void SystemClock::SleepUntil(TimePoint t) {
  // clock_nanosleep on CLOCK_MONOTONIC with an absolute time is immune to wall-clock changes and
  // to early wake-ups by signals (we simply sleep again).
  const auto since_epoch = t.time_since_epoch();
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(secs.count());
  ts.tv_nsec = static_cast<long>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - secs).count());
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

WallTime SystemClock::LocalTime() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return WallTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace zn::platform
