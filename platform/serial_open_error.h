// Why a serial device could not be opened, and the sentence that tells the user what to do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/serial_lock.h"

namespace zn::platform {

enum class SerialOpenFailure {
  kNone,
  kNotFound,     // no device at the path
  kPermission,   // the user may not open it
  kBusy,         // another program (or another open in this one) holds it
  kNotTerminal,  // the path names something that is not a serial device
  kNoHardware,   // the driver has the port but no UART answers
  kSetupFailed,  // the device refused the line settings
  kOther,
};

struct SerialOpenError {
  SerialOpenFailure kind = SerialOpenFailure::kNone;
  int sys_errno = 0;                 // the system's error, when there is one
  std::optional<LockHolder> holder;  // who holds a busy device, when that is known
  std::string detail;                // for kSetupFailed: what the device refused

  explicit operator bool() const { return kind != SerialOpenFailure::kNone; }
};

// The failure kind an errno of open(2) stands for.
SerialOpenFailure OpenFailureFromErrno(int err);

// One sentence for the user. `setting` names where the path came from (an environment variable)
// so a missing device says what to change; it may be empty.
std::string DescribeOpenError(const SerialOpenError& error, std::string_view path,
                              std::string_view setting);

}  // namespace zn::platform
