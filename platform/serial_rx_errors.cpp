/*
 * Matches error counts to characters. AddCounts collects counter increases in pending_, and
 * Attribute spends them as characters pass, so the counts belonging to a character must be added
 * before it is attributed.
 */
#include "platform/serial_rx_errors.h"

#include <cstdint>

namespace zn::platform {
namespace {

// After a counter reset, 10 before and 3 after gives 3, not -7.
std::int64_t Increase(std::int64_t before, std::int64_t after) {
  return after >= before ? after - before : after;
}

// Takes one from a pending count; true when there was one.
bool Take(std::int64_t& pending) {
  if (pending <= 0) return false;
  --pending;
  return true;
}

}  // namespace

void RxErrorAttributor::AddCounts(const ErrorCounts& delta) {
  pending_.parity += delta.parity;
  pending_.framing += delta.framing;
  pending_.breaks += delta.breaks;
  pending_.overrun += delta.overrun;
}

RxChar RxErrorAttributor::Attribute(const MarkedChar& c) {
  RxChar rx;
  rx.ch = c.ch;
  // Comes before the mark test because an overrun can fall on an unmarked character. Several
  // counted overruns collapse into one flag.
  if (pending_.overrun > 0) {
    rx.overrun = true;
    pending_.overrun = 0;
  }
  if (!c.error_mark) return rx;
  // The short-circuit matters: Take uses up a count, so framing is touched only when no break was
  // pending.
  if (c.ch == 0x00 && (Take(pending_.breaks) || Take(pending_.framing))) {
    rx.framing_error = true;
  } else if (Take(pending_.parity)) {
    rx.parity_error = true;
  } else if (Take(pending_.framing) || Take(pending_.breaks)) {
    rx.framing_error = true;
  } else if (c.ch == 0x00) {
    rx.framing_error = true;
  } else {
    rx.parity_error = true;
  }
  return rx;
}

ErrorCounts CountsDelta(const ErrorCounts& before, const ErrorCounts& after) {
  return ErrorCounts{Increase(before.parity, after.parity), Increase(before.framing, after.framing),
                     Increase(before.breaks, after.breaks),
                     Increase(before.overrun, after.overrun)};
}

}  // namespace zn::platform
