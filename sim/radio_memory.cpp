/*
 * Keeps the radio's bytes in two arrays and turns each 16-bit address into a place in one of them.
 * Addresses below kServiceRamSize index the service RAM directly; the rest go through the codeplug
 * layout's offset lookup. Read and Write report no error, so a caller that has to refuse an
 * address asks Mapped first.
 */
#include "sim/radio_memory.h"

#include <algorithm>

namespace zn::sim {

RadioMemory RadioMemory::Blank() {
  RadioMemory m;
  m.image_.fill(0xFF);
  return m;
}

std::optional<RadioMemory> RadioMemory::FromImage(std::span<const std::uint8_t> image) {
  if (image.size() != codeplug::kImageSize) return std::nullopt;
  RadioMemory m;
  std::copy(image.begin(), image.end(), m.image_.begin());
  return m;
}

std::optional<std::size_t> RadioMemory::ImageIndex(std::uint16_t address) {
  const auto offset = codeplug::ImageOffsetOfRadioAddress(address);
  if (!offset) return std::nullopt;
  return static_cast<std::size_t>(*offset);
}

bool RadioMemory::Mapped(std::uint16_t address, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Added as size_t, so FFFFh + 1 becomes 10000h and is refused, not wrapped round to the
    // service RAM.
    const std::size_t a = address + i;
    if (a > 0xFFFF) return false;
    if (a >= kServiceRamSize && !ImageIndex(static_cast<std::uint16_t>(a))) return false;
  }
  return true;
}

std::uint8_t RadioMemory::Read(std::uint16_t address) const {
  if (address < kServiceRamSize) return service_[address];
  const auto index = ImageIndex(address);
  return index ? image_[*index] : 0xFF;
}

void RadioMemory::Write(std::uint16_t address, std::uint8_t value) {
  if (address < kServiceRamSize) {
    service_[address] = value;
    return;
  }
  if (const auto index = ImageIndex(address)) image_[*index] = value;
}

CodeplugBytes RadioMemory::Image() const {
  return image_;
}

}  // namespace zn::sim
