/*
 * Keeps chosen signals blocked and reads them one at a time from a non-blocking signalfd; the
 * timed wait alternates that read with a poll.
 */
#include "platform/signal_watch.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace zn::platform {

SignalWatch::SignalWatch(std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (int s : signals) sigaddset(&set, s);
  // Must come first: an unblocked signal would take its usual action instead of staying pending.
  if (sigprocmask(SIG_BLOCK, &set, nullptr) != 0) return;
  fd_ = UniqueFd(signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC));
}

std::optional<int> SignalWatch::Take() const {
  signalfd_siginfo info{};
  if (::read(fd_.get(), &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
    return std::nullopt;
  }
  return static_cast<int>(info.ssi_signo);
}

std::optional<int> SignalWatch::WaitUntil(TimePoint deadline) const {
  for (;;) {
    // Checked before the clock, so a pending signal is returned even after the deadline.
    if (const auto sig = Take()) return sig;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= Duration::zero()) return std::nullopt;
    // Rounded up: 0.4 ms left polls for 1 ms, where 0 would spin.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    pollfd p{fd_.get(), POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<long long>(ms, 1000)));
  }
}

}  // namespace zn::platform
