// ZN410_BUS_WINDOW: how many request characters the bus may send ahead of their echoes. Unset,
// the link chooses the window from the line; a value that is not a whole number from 1 to
// kMaxBusWindow is not used (the link chooses), and the reason is given for the bus trace.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "link/frame/bus_settings.h"

namespace zn::link {

struct BusWindowChoice {
  std::optional<int> window;  // nothing: chosen by the link
  std::string problem;        // empty when the value was good or not set
};

// The window a text gives (blanks around it allowed).
BusWindowChoice ParseBusWindow(std::string_view text);
BusWindowChoice BusWindowFromEnvironment(
    const std::function<std::optional<std::string>(std::string_view)>& lookup);

}  // namespace zn::link
