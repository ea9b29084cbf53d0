// The keyboard as the program reads it: BIOS key pairs, a non-blocking look, and a wait with an
// optional deadline so editors can time out without spinning.
#pragma once

#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/keys.h"

namespace zn::platform {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool KeyAvailable() = 0;
  // Waits for a key until `deadline` (forever without one); nullopt when the deadline passed.
  // Throws Terminated when the program must end.
  virtual std::optional<BiosKey> WaitKey(std::optional<TimePoint> deadline) = 0;
  // Drops keys typed ahead (at most 16, as the BIOS buffer held) and gives them back, so that a
  // caller can keep the ones it must not lose.
  virtual std::vector<BiosKey> Flush() = 0;
};

}  // namespace zn::platform
