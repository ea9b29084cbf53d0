// Signals as events on a descriptor: the signals named are blocked and delivered through a
// signalfd, so a program with its own wait loop (the radiosim program) handles them between two
// steps of its work instead of inside a handler.
#pragma once

#include <initializer_list>
#include <optional>

#include "platform/clock.h"
#include "platform/unique_fd.h"

namespace zn::platform {

class SignalWatch {
 public:
  // Blocks `signals` for the process and watches them; an invalid watch when that fails.
  explicit SignalWatch(std::initializer_list<int> signals);

  bool valid() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }
  // The next signal that arrived, without waiting.
  std::optional<int> Take() const;
  // The next signal, waiting for one until `deadline` (on the steady clock) at the latest.
  std::optional<int> WaitUntil(TimePoint deadline) const;

 private:
  UniqueFd fd_;
};

}  // namespace zn::platform
