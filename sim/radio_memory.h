// The simulated radio's memory map: the service RAM at 0x0000-0x00FF (the transmitter state at
// address 20, the values the service screens write), the personality area at 0x7800-0x7FFF and
// the radio area at 0xB600-0xB7FF. The two areas hold the 2,560-byte codeplug image; a blank
// board reads 0xFF there. Everything else is not memory and the radio refuses it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "codeplug/image_layout.h"

namespace zn::sim {

inline constexpr std::uint16_t kServiceRamAddress = 0x0000;
inline constexpr std::size_t kServiceRamSize = 0x100;

using CodeplugBytes = std::array<std::uint8_t, codeplug::kImageSize>;

class RadioMemory {
 public:
  // A board that was never programmed: both areas 0xFF; service RAM clear, as after power-up.
  static RadioMemory Blank();
  // The two areas from an image of exactly 2,560 bytes; nothing for any other size.
  static std::optional<RadioMemory> FromImage(std::span<const std::uint8_t> image);

  // True when all of address .. address + count - 1 is memory.
  static bool Mapped(std::uint16_t address, std::size_t count);
  // Reads and writes of unmapped addresses read 0xFF and write nowhere.
  std::uint8_t Read(std::uint16_t address) const;
  void Write(std::uint16_t address, std::uint8_t value);

  // The codeplug as it stands in the two areas.
  CodeplugBytes Image() const;

 private:
  RadioMemory() = default;
  static std::optional<std::size_t> ImageIndex(std::uint16_t address);

  std::array<std::uint8_t, kServiceRamSize> service_{};
  CodeplugBytes image_{};
};

}  // namespace zn::sim
