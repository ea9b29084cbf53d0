// The bus time base: whole PC timer ticks (54.925 ms) counted from the start of an exchange. A
// deadline of k ticks has passed when the count reaches the count now plus k, so a 2-tick wait
// lasts between one and two tick periods, as on the PC.
#pragma once

#include <chrono>

#include "platform/clock.h"

namespace zn::link {

class TickTimer {
 public:
  explicit TickTimer(const platform::Clock& clock) : clock_(clock), start_(clock.Now()) {}

  platform::TimePoint Deadline(int ticks) const {
    const auto whole = std::chrono::floor<platform::Tick>(clock_.Now() - start_);
    return start_ + std::chrono::duration_cast<platform::Duration>(whole + platform::Tick(ticks));
  }

 private:
  const platform::Clock& clock_;
  platform::TimePoint start_;
};

}  // namespace zn::link
