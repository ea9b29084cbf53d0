// ZN410_BUS_WINDOW comes from the user's environment: any text gives a window in range, or none
// (the link chooses) with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "link/bus_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto choice = zn::link::ParseBusWindow(text);
  if (choice.window && (*choice.window < 1 || *choice.window > zn::link::kMaxBusWindow)) {
    std::abort();
  }
  // A refused value is quoted only in part, so no environment value can flood the trace.
  if (choice.problem.size() > 120) std::abort();
  for (const char c : choice.problem) {
    if (static_cast<unsigned char>(c) < 0x20) std::abort();
  }
  if (choice.problem.empty() == !choice.window) std::abort();
  return 0;
}
