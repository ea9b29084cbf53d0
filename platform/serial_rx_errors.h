// Turns what the terminal driver tells about receive errors into the per-character line status
// the bus protocol reads. A marked character (PARMRK) does not say whether its parity or its
// framing was wrong, and an overrun is not marked at all; the driver's error counters, where it
// keeps them, fill that in.
#pragma once

#include "platform/posix_serial_driver.h"
#include "platform/serial_device.h"
#include "platform/serial_parmrk.h"

namespace zn::platform {

class RxErrorAttributor {
 public:
  // Counter increases seen since the last call.
  void AddCounts(const ErrorCounts& delta);
  // The line status of the next character handed to the bus:
  // - a marked 0x00 with a framing error or break counted is a framing error (a break);
  // - another marked character takes a counted parity error first, then a counted framing error;
  // - a marked character with nothing counted (no counters) is a parity error, or for 0x00, the
  //   break the driver marks the same way, a framing error;
  // - the first character after a counted overrun carries the overrun, as the UART's status does.
  RxChar Attribute(const MarkedChar& c);
  // Forgets counts not yet given to a character (after input is discarded).
  void Reset() { pending_ = {}; }

 private:
  ErrorCounts pending_{};
};

// The counters' increase from `before` to `after`; a counter that went down (the driver was
// reset) counts from 0.
ErrorCounts CountsDelta(const ErrorCounts& before, const ErrorCounts& after);

}  // namespace zn::platform
