#include "transfer/bus_error_display.h"

#include <array>

#include "shell/input.h"
#include "shell/messages.h"

namespace zn::transfer {
namespace {

constexpr std::string_view kSerialBusError = "Serial Bus Error:";

// Second lines of statuses 1 to 8.
constexpr std::array<std::string_view, 8> kBusErrorLine2 = {
    "#1  Parity Error",     "#2  No Acknowledge",       "#3  Inter-Packet Delay Violation",
    "#4  Invalid Checksum", "#5  Power Failure",        "#6  Multiple Collisions",
    "#7  Invalid Opcode",   "#8  Negative Acknowledge",
};
constexpr std::string_view kUndefined = "BUS ERR UNDEFINED";

}  // namespace

BusErrorLines BusErrorText(link::BusStatus status) {
  const int n = link::StatusNumber(status);
  if (n >= 1 && n <= static_cast<int>(kBusErrorLine2.size())) {
    return {kSerialBusError, kBusErrorLine2[static_cast<std::size_t>(n - 1)]};
  }
  return {kSerialBusError, kUndefined};
}

void ShowBusError(shell::RunState& rs, link::BusStatus status) {
  if (status == link::BusStatus::kOk) return;
  const BusErrorLines lines = BusErrorText(status);
  shell::SetStatusLines(rs, lines.line1, lines.line2);
  shell::ShowStatus(rs, true, false, -1);
  shell::Refresh(rs);
}

}  // namespace zn::transfer
