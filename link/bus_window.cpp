#include "link/bus_window.h"

#include <charconv>

#include "platform/posix_serial_probe.h"

namespace zn::link {

BusWindowChoice ParseBusWindow(std::string_view text) {
  const std::string_view trimmed = platform::TrimBlanks(text);
  int value = 0;
  const char* end = trimmed.data() + trimmed.size();
  const auto [stop, ec] = std::from_chars(trimmed.data(), end, value);
  if (trimmed.empty() || ec != std::errc() || stop != end || value < 1 || value > kMaxBusWindow) {
    return {std::nullopt, "ZN410_BUS_WINDOW \"" + std::string(text.substr(0, 40)) +
                              "\" is not a number from 1 to " + std::to_string(kMaxBusWindow) +
                              "; the window is chosen from the line"};
  }
  return {value, {}};
}

BusWindowChoice BusWindowFromEnvironment(
    const std::function<std::optional<std::string>(std::string_view)>& lookup) {
  const std::optional<std::string> value = lookup ? lookup("ZN410_BUS_WINDOW") : std::nullopt;
  if (!value) return {};
  return ParseBusWindow(*value);
}

}  // namespace zn::link
