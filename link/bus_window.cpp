#include "link/bus_window.h"

#include "codeplug/number_text.h"

namespace zn::link {

BusWindowChoice ParseBusWindow(std::string_view text) {
  const std::optional<long> value = codeplug::ReadWholeNumber(text);
  if (!value || *value < 1 || *value > kMaxBusWindow) {
    return {std::nullopt, "ZN410_BUS_WINDOW \"" + std::string(text.substr(0, 40)) +
                              "\" is not a number from 1 to " + std::to_string(kMaxBusWindow) +
                              "; the window is chosen from the line"};
  }
  return {static_cast<int>(*value), {}};
}

BusWindowChoice BusWindowFromEnvironment(
    const std::function<std::optional<std::string>(std::string_view)>& lookup) {
  const std::optional<std::string> value = lookup ? lookup("ZN410_BUS_WINDOW") : std::nullopt;
  if (!value) return {};
  return ParseBusWindow(*value);
}

}  // namespace zn::link
