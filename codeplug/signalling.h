// The radio's signalling system and the 19-byte signalling block at image offset 0x0B5 whose
// last byte names the system it holds.
#pragma once

#include <array>
#include <cstdint>

namespace zn::codeplug {

enum class SignallingType : std::uint8_t {
  kNone = 0,
  kPulseCode = 1,
  kDtmf = 2,
  kSingleTone = 3,
  kPageTone = 4,
};

inline constexpr int kSignallingBlockOffset = 0x0B5;
inline constexpr int kSignallingBlockSize = 19;
inline constexpr int kSignallingTypeOffset = 0x0C7;  // the block's last byte

inline constexpr std::uint8_t kPulseCodeTypeByte = 0x2E;
inline constexpr std::uint8_t kDtmfTypeByte = 0x2C;
inline constexpr std::uint8_t kSingleToneTypeByte = 0x2A;
inline constexpr std::uint8_t kPageToneTypeByte = 0x2B;

using SignallingBlock = std::array<std::uint8_t, kSignallingBlockSize>;

// BCD of 0..99, low 8 bits; and back.
constexpr std::uint8_t Bcd(unsigned value) {
  return static_cast<std::uint8_t>((value / 10) * 16 + value % 10);
}
constexpr int FromBcd(std::uint8_t byte) {
  return (byte >> 4) * 10 + (byte & 0x0F);
}

}  // namespace zn::codeplug
