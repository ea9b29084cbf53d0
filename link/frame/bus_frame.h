// The packet and its frame on the line. A packet is the command word, the length, the address, n
// data bytes and a checksum; on the line every byte travels as two characters "0".."?" (each
// nibble plus 30h) after a start character, so 00 21 00 00 00 DF is 04 "0021000000=?".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zn::link {

inline constexpr std::size_t kPacketHeaderBytes = 5;
// The length byte allows 255 data bytes; a receiver must be able to hold that much.
inline constexpr std::size_t kMaxPacketData = 255;
inline constexpr std::size_t kMaxPacketBytes = kPacketHeaderBytes + kMaxPacketData + 1;
inline constexpr std::size_t kMaxFrameChars = 1 + 2 * kMaxPacketBytes;

struct PacketHeader {
  std::uint16_t command_word = 0;
  std::uint8_t length = 0;
  std::uint16_t address = 0;
  friend bool operator==(const PacketHeader&, const PacketHeader&) = default;
};

// (256 - sum mod 256) mod 256: the checksum makes the packet add up to 0.
std::uint8_t PacketChecksum(std::span<const std::uint8_t> bytes);

// The characters of one frame, start character first.
class Frame {
 public:
  void Push(std::uint8_t ch) { chars_[size_++] = ch; }
  std::span<const std::uint8_t> chars() const { return {chars_.data(), size_}; }
  std::size_t size() const { return size_; }

 private:
  std::array<std::uint8_t, kMaxFrameChars> chars_{};
  std::size_t size_ = 0;
};

// `data` holds the n bytes the frame carries (at most kMaxPacketData); the length byte is the
// header's, which need not equal n.
Frame EncodeFrame(std::uint8_t start, const PacketHeader& header,
                  std::span<const std::uint8_t> data);

// The bus character of a nibble, and the byte of a character pair: nothing when either
// character is outside 30h-3Fh, which no sender on the bus produces.
constexpr std::uint8_t NibbleChar(std::uint8_t nibble) {
  return static_cast<std::uint8_t>(0x30 + (nibble & 0x0F));
}
constexpr bool IsNibbleChar(std::uint8_t ch) {
  return ch >= 0x30 && ch <= 0x3F;
}
constexpr std::optional<std::uint8_t> DecodeCharPair(std::uint8_t high, std::uint8_t low) {
  if (!IsNibbleChar(high) || !IsNibbleChar(low)) return std::nullopt;
  return static_cast<std::uint8_t>(((high - 0x30) << 4) | (low - 0x30));
}

}  // namespace zn::link
