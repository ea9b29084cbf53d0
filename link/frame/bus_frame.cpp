/*
 * Builds a request packet with its checksum and spells it out as line characters.
 */
#include "link/frame/bus_frame.h"

namespace zn::link {
namespace {

void PushByte(Frame& frame, std::uint8_t byte) {
  frame.Push(NibbleChar(byte >> 4));
  frame.Push(NibbleChar(byte));
}

}  // namespace

std::uint8_t PacketChecksum(std::span<const std::uint8_t> bytes) {
  unsigned sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  // A sum that is a multiple of 256 gives 256 here, which the cast turns into 0.
  return static_cast<std::uint8_t>(256 - (sum % 256));
}

Frame EncodeFrame(std::uint8_t start, const PacketHeader& header,
                  std::span<const std::uint8_t> data) {
  // Frame::Push checks no bounds; this cut keeps the frame within 1 + 2 * 261 = 523 characters.
  // The header's length byte is not adjusted.
  if (data.size() > kMaxPacketData) data = data.first(kMaxPacketData);
  std::array<std::uint8_t, kMaxPacketBytes> packet{};
  packet[0] = static_cast<std::uint8_t>(header.command_word >> 8);
  packet[1] = static_cast<std::uint8_t>(header.command_word);
  packet[2] = header.length;
  packet[3] = static_cast<std::uint8_t>(header.address >> 8);
  packet[4] = static_cast<std::uint8_t>(header.address);
  std::size_t size = kPacketHeaderBytes;
  for (std::uint8_t b : data) packet[size++] = b;
  packet[size] = PacketChecksum({packet.data(), size});
  ++size;

  Frame frame;
  frame.Push(start);
  for (std::size_t i = 0; i < size; ++i) PushByte(frame, packet[i]);
  return frame;
}

}  // namespace zn::link
