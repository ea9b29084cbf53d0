#include "link/bus_window.h"

#include <cstddef>
#include <string>

#include "codeplug/number_text.h"

namespace zn::link {

namespace {

// The trace quotes a refused value only in part, and never a control byte, so no environment
// value can flood a trace line or break it.
constexpr std::size_t kQuotedLength = 16;

std::string QuotedPart(std::string_view text) {
  std::string part(text.substr(0, kQuotedLength));
  for (char& c : part) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) c = '?';
  }
  if (text.size() > kQuotedLength) part += "...";
  return part;
}

}  // namespace

BusWindowChoice ParseBusWindow(std::string_view text) {
  const std::optional<long> value = codeplug::ReadWholeNumber(text);
  if (!value || *value < 1 || *value > kMaxBusWindow) {
    return {std::nullopt, "ZN410_BUS_WINDOW \"" + QuotedPart(text) +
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
