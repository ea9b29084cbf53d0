// Thrown from a wait when the program must end at once (SIGTERM, SIGHUP, or a test's key script
// running out). It unwinds to the program's entry, so every descriptor and lock is released by its
// owner and the terminal is restored there.
#pragma once

#include <stdexcept>
#include <string>

namespace zn::platform {

class Terminated : public std::runtime_error {
 public:
  explicit Terminated(const std::string& why) : std::runtime_error(why) {}
};

}  // namespace zn::platform
