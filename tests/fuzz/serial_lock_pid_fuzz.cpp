// Lock files are written by any program on the machine: reading the holder's PID from one must
// take whatever is there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/serial_lock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto pid = zn::platform::ParseLockPid(text);
  if (pid && *pid <= 0) std::abort();
  return 0;
}
