/*
 * Plans each step of a waiting read, poll or sleep, and keeps the end time of written characters
 * that tells when an echo is due.
 */
#include "platform/arrival_wait.h"

#include <algorithm>

namespace zn::platform {

WaitStep PlanWait(TimePoint now, TimePoint deadline, std::optional<TimePoint> due) {
  TimePoint wake = deadline - kPollLead;
  // A deadline already past also gives a poll, so giving up is left to the caller.
  if (now >= wake) return {.poll = true, .sleep_until = deadline};
  if (due && *due < deadline) {
    const TimePoint from = *due - kPollLead;
    const TimePoint until = *due + kPollTail;
    if (now >= from && now < until) return {.poll = true, .sleep_until = deadline};
    if (now < from) wake = std::min(wake, from);
  }
  return {.poll = false, .sleep_until = wake};
}

void TransmitLine::Wrote(TimePoint now, Duration character_time) {
  // Two 1 ms characters both written at 0 end at 1 and 2 ms.
  const TimePoint begins = ends_ ? std::max(now, *ends_) : now;
  ends_ = begins + character_time;
  character_ = character_time;
}

std::optional<TimePoint> TransmitLine::EchoDue(TimePoint now) const {
  if (!ends_ || now >= *ends_ + kPollTail) return std::nullopt;
  return ends_;
}

std::optional<LineEnd> TransmitLine::Last() const {
  if (!ends_) return std::nullopt;
  return LineEnd{*ends_, character_};
}

}  // namespace zn::platform
