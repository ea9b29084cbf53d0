/*
 * Turns blocked signals into reads from a descriptor that a wait loop can poll.
 */
#include "platform/signal_watch.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace zn::platform {

SignalWatch::SignalWatch(std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (int s : signals) sigaddset(&set, s);
  // Blocking comes first: an unblocked signal would still take its normal action instead of
  // waiting for the signalfd.
  if (sigprocmask(SIG_BLOCK, &set, nullptr) != 0) return;
  fd_ = UniqueFd(signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC));
}

std::optional<int> SignalWatch::Take() const {
  signalfd_siginfo info{};
  // With no signal pending the non-blocking read fails, which gives nullopt.
  if (::read(fd_.get(), &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
    return std::nullopt;
  }
  return static_cast<int>(info.ssi_signo);
}

}  // namespace zn::platform
