/*
 * Turns bus statuses into the two lines of text a user sees. BusErrorText covers every status with
 * fixed texts, while NoAnswerLines builds lines around the port for kNoEcho alone and needs the
 * label that OpenPortLabel makes. Device names are shortened so that a line fits the status area.
 */
#include "transfer/core/bus_error_text.h"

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

// The status area's width, and what a long device name keeps: its end, which tells devices apart.
constexpr std::size_t kStatusWidth = 38;
constexpr std::string_view kNoAnswer = ": no answer";
constexpr std::string_view kGone = ": gone; plug it in";
constexpr std::string_view kCutMark = "...";

// Cuts from the front. For COM1 without an answer the room is 38 - 5 - 11 = 22, so a device name
// of 30 characters becomes "..." and its last 19.
std::string ShortDevice(std::string_view device, std::size_t room) {
  if (device.size() <= room) return std::string(device);
  if (room <= kCutMark.size()) return std::string(kCutMark.substr(0, room));
  return std::string(kCutMark) +
         std::string(device.substr(device.size() - (room - kCutMark.size())));
}

}  // namespace

BusErrorLines BusErrorText(link::BusStatus status) {
  const int n = link::StatusNumber(status);
  // Status numbers start at 1 and the array at 0, so status 4 reads index 3; the range test keeps
  // other values out of the array.
  if (n >= 1 && n <= static_cast<int>(kBusErrorLine2.size())) {
    return {kSerialBusError, kBusErrorLine2[static_cast<std::size_t>(n - 1)]};
  }
  return {kSerialBusError, kUndefined};
}

std::optional<std::array<std::string, 2>> NoAnswerLines(link::BusStatus status,
                                                        const PortLabel& port) {
  if (status != link::BusStatus::kNoEcho || port.number == 0) return std::nullopt;
  const std::string com = "COM" + std::to_string(port.number) + " ";
  // A missing device is handled before the default one, so its lines never carry the hint to set
  // the variable.
  if (port.missing) {
    const std::size_t room = kStatusWidth - com.size() - kGone.size();
    return std::array<std::string, 2>{std::string(kSerialBusError),
                                      com + ShortDevice(port.device, room) + std::string(kGone)};
  }
  const std::size_t room = kStatusWidth - com.size() - kNoAnswer.size();
  std::array<std::string, 2> lines{com + ShortDevice(port.device, room) + std::string(kNoAnswer),
                                   std::string(BusErrorText(status).line2)};
  if (port.default_device) lines[1] = "Set " + port.variable + " to its device, or sim";
  return lines;
}

PortLabel OpenPortLabel(const link::SerialPort& port) {
  const int n = port.open_port();
  // The empty label has number 0, for which NoAnswerLines gives nothing.
  if (n == 0) return {};
  return {n, port.DeviceName(n), port.VariableName(n), port.UsesDefaultDevice(n),
          port.device_missing()};
}

}  // namespace zn::transfer
