// The command set of the link: connection, service and memory commands and the block transfers.
#include <algorithm>

#include "codeplug/image_layout.h"
#include "link/bus_link.h"
#include "link/frame/radio_command.h"

namespace zn::link {
namespace {

constexpr std::size_t kReadBlockStep = 8;
constexpr std::size_t kWriteBlockStep = 16;

}  // namespace

BusStatus BusLink::SimpleCommand(std::uint8_t command, bool show) {
  Begin();
  return Finish(Request(command_buffer_, {command, 0, 0}, 0), show);
}

// A command with the two data bytes 0x00 and `value`.
BusStatus BusLink::ShortCommand(std::uint8_t command, std::uint8_t value, std::uint16_t address) {
  Begin();
  command_buffer_[1] = value;
  // Both the length byte and n are 2, because here the data really travels with the request.
  // Finish is left to the caller, which chooses whether to show the status.
  return Request(command_buffer_, {command, 2, address}, 2);
}

BusStatus BusLink::AccessRadio() {
  // The flag is set only on success, so recovery does not replay an access the radio never
  // confirmed.
  if (SimpleCommand(kAccessRadio, true) == BusStatus::kOk) flags_.access = true;
  return status_;
}

BusStatus BusLink::EnterServiceMode() {
  // Set before the command so that its own wait for a quiet line already uses 35 ms; it stays in
  // force afterwards, even if the command fails.
  settings_.idle = kServiceIdle;
  if (SimpleCommand(kEnterServiceMode, true) == BusStatus::kOk) flags_.service = true;
  // Called whatever the status, so the host is told even when the command failed.
  host_.ServiceModeEntered();
  return status_;
}

BusStatus BusLink::EndConnection() {
  Begin();
  command_buffer_[0] = 0x00;
  const BusStatus s = Transaction(command_buffer_, {kEndConnection, 0, 0}, 0);
  flags_ = {};
  in_connection_ = false;
  chooser_.Restart();
  return Finish(s, true);
}

BusStatus BusLink::SetBusSpeed() {
  Begin();
  // When the fast bus is not allowed nothing is sent, and the quiet time and the fast flag keep
  // their values.
  if (!settings_.fast_bus_allowed) return status_;
  settings_.idle = kFastIdle;
  if (Finish(ShortCommand(kSetBusSpeed, kFastSpeedCode, 0), true) == BusStatus::kOk) {
    flags_.fast = true;
  }
  return status_;
}

BusStatus BusLink::ServiceCommand33() {
  return SimpleCommand(kServiceCommand33, true);
}

BusStatus BusLink::ServiceCommand3E() {
  settings_.idle = kServiceIdle;
  return SimpleCommand(kServiceCommand3E, true);
}

BusStatus BusLink::ServiceCommand40() {
  settings_.idle = kServiceIdle;
  return SimpleCommand(kServiceCommand40, true);
}

BusStatus BusLink::PressPtt() {
  return Finish(ShortCommand(kPressPtt, kPttPress, 0), false);
}

BusStatus BusLink::SelectTestPoint(std::uint8_t point_byte) {
  return Finish(ShortCommand(kSelectTestPoint, point_byte, 0), false);
}

// ReadMemory carries no data: its length byte is the count plus the leading 0x00 of the reply.
BusStatus BusLink::ReadMemory(std::uint16_t address, std::size_t count, std::span<std::uint8_t> out,
                              bool show) {
  Begin();
  // A larger count is cut without an error, so callers wanting more than 9 bytes must loop. On
  // failure `out` is left untouched.
  count = std::min({count, static_cast<std::size_t>(kMaxReadCount), out.size()});
  const PacketHeader header{kReadMemory, static_cast<std::uint8_t>(count + 1), address};
  if (Request(command_buffer_, header, 0) == BusStatus::kOk) {
    std::copy_n(command_buffer_.begin(), count, out.begin());
  }
  return Finish(status_, show);
}

BusStatus BusLink::WriteMemory(std::uint16_t address, std::span<const std::uint8_t> bytes,
                               bool show) {
  Begin();
  bytes = bytes.first(std::min(bytes.size(), static_cast<std::size_t>(kMaxWriteCount)));
  // The data starts at position 1, behind the leading byte, which the length also counts: 16 bytes
  // give a length of 17.
  std::copy(bytes.begin(), bytes.end(), block_buffer_.begin() + 1);
  const auto n = bytes.size() + 1;
  const PacketHeader header{kWriteMemory, static_cast<std::uint8_t>(n), address};
  return Finish(Request(block_buffer_, header, n), show);
}

std::optional<std::uint8_t> BusLink::ReadByte(std::uint16_t address) {
  std::uint8_t value = 0;
  if (ReadMemory(address, 1, {&value, 1}, true) != BusStatus::kOk) return std::nullopt;
  return value;
}

BusStatus BusLink::WriteByte(std::uint16_t address, std::uint8_t value) {
  return WriteMemory(address, {&value, 1}, true);
}

BusStatus BusLink::WriteValue(std::uint16_t address, std::uint8_t value) {
  // Unlike WriteByte, this sends kWriteValue with the two-byte short form; the target address
  // travels in the header.
  return Finish(ShortCommand(kWriteValue, value, address), true);
}

BusStatus BusLink::ReadBlock(std::uint16_t address, std::span<std::uint8_t> out) {
  Begin();
  while (!out.empty()) {
    // The last piece may be shorter: 20 bytes are read as 8, 8 and 4. After a failure the pieces
    // already read remain in `out`.
    const std::size_t count = std::min(out.size(), kReadBlockStep);
    if (ReadMemory(address, count, out, true) != BusStatus::kOk) break;
    out = out.subspan(count);
    address = static_cast<std::uint16_t>(address + count);
  }
  return status_;
}

BusStatus BusLink::WriteBlock(std::uint16_t address, std::span<const std::uint8_t> in) {
  Begin();
  while (!in.empty()) {
    const std::size_t count = std::min(in.size(), kWriteBlockStep);
    if (WriteMemory(address, in.first(count), false) != BusStatus::kOk) break;
    in = in.subspan(count);
    address = static_cast<std::uint16_t>(address + count);
  }
  if (status_ != BusStatus::kOk) host_.TellWriteFailed();
  return status_;
}

BusStatus BusLink::ReadCodeplugBlock(int offset, std::span<std::uint8_t> out) {
  settings_.idle = kDefaultIdle;
  Begin();
  // One request holds at most 9 bytes; a larger block is read in pieces rather than cut short.
  while (!out.empty()) {
    const std::size_t count = std::min(out.size(), static_cast<std::size_t>(kMaxReadCount));
    // The address is worked out afresh from the offset for each piece, so the pieces need not lie
    // at consecutive radio addresses.
    if (ReadMemory(codeplug::RadioAddressOfOffset(offset), count, out, false) != BusStatus::kOk) {
      break;
    }
    out = out.subspan(count);
    offset += static_cast<int>(count);
  }
  return status_;
}

BusStatus BusLink::WriteCodeplugBlock(int offset, std::span<const std::uint8_t> in) {
  // Only the first offset is converted and WriteBlock counts up from there, so the block must be
  // contiguous in radio memory.
  return WriteBlock(codeplug::RadioAddressOfOffset(offset), in);
}

std::optional<std::size_t> BusLink::CodeplugSize() {
  // The model is read only to find out whether the radio answers; the size is the same constant
  // for every model.
  if (!ReadRadioModel()) return std::nullopt;
  return kCodeplugSize;
}

}  // namespace zn::link
