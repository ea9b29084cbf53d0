// Where the codeplug bytes live: the raw image buffer, its two areas and the radio addresses they
// occupy, and the identity bytes that the radio link reads on their own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zn::codeplug {

// The buffer is two bytes longer than the image; nothing past kImageSize is sent or written.
inline constexpr std::size_t kRawImageBufferSize = 2562;
inline constexpr std::size_t kImageSize = 2560;
inline constexpr std::size_t kBlankFillSize = 2561;

using RawImage = std::array<std::uint8_t, kRawImageBufferSize>;

// The image is two areas lying at different places in the radio's memory.
inline constexpr int kRadioAreaOffset = 0x000;
inline constexpr int kRadioAreaSize = 0x200;
inline constexpr std::uint16_t kRadioAreaAddress = 0xB600;
inline constexpr int kPersonalityAreaOffset = 0x200;
inline constexpr int kPersonalityAreaSize = 0x800;
inline constexpr std::uint16_t kPersonalityAreaAddress = 0x7800;

// Image offsets of the identity values (also radio addresses through RadioAddressOfOffset).
inline constexpr int kSerialNumberOffset = 0x013;
inline constexpr int kSerialNumberLength = 10;
inline constexpr int kModelCodeOffset = 0x02C;
inline constexpr int kBandByteOffset = 0x03B;
inline constexpr std::uint8_t kUnprogrammedModelCode = 0xFF;

// The radio address of an image offset 0..kImageSize-1: the choice is made on the offset alone.
constexpr std::uint16_t RadioAddressOfOffset(int offset) {
  return static_cast<std::uint16_t>(offset < kPersonalityAreaOffset ? 0xB600 + offset
                                                                    : 0x7600 + offset);
}

// The image offset that holds a radio address, or nothing for an address outside both areas.
constexpr std::optional<int> ImageOffsetOfRadioAddress(std::uint16_t address) {
  if (address >= kRadioAreaAddress && address < kRadioAreaAddress + kRadioAreaSize) {
    return kRadioAreaOffset + (address - kRadioAreaAddress);
  }
  if (address >= kPersonalityAreaAddress &&
      address < kPersonalityAreaAddress + kPersonalityAreaSize) {
    return kPersonalityAreaOffset + (address - kPersonalityAreaAddress);
  }
  return std::nullopt;
}

}  // namespace zn::codeplug
