/*
 * Gives the block codecs their shared byte-level work on the image: the 0xFF fill, the closing
 * checksum and the high-byte-first words.
 */
#include "codeplug/raw_image.h"

#include <algorithm>

namespace zn::codeplug {

void BlankRawImage(RawImage& raw) {
  std::fill(raw.begin(), raw.begin() + kBlankFillSize, std::uint8_t{0xFF});
}

// A byte sum of 261 leaves 5 modulo 256 and gives 251. The outer modulo turns 256 into 0 when the
// sum is already a multiple of 256.
std::uint8_t ImageChecksum(const RawImage& raw, int start, int length) {
  const int size = static_cast<int>(raw.size());
  const int first = std::clamp(start, 0, size);
  const int last = std::clamp(start + std::max(length, 0), first, size);
  unsigned sum = 0;
  for (int at = first; at < last; ++at) sum += raw[static_cast<std::size_t>(at)];
  return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

// Two bytes are read, so offset + 1 must also lie inside the image.
std::uint16_t ReadWord(const RawImage& raw, int offset) {
  const auto at = static_cast<std::size_t>(offset);
  return static_cast<std::uint16_t>(raw[at] << 8 | raw[at + 1]);
}

void WriteWord(RawImage& raw, int offset, std::uint16_t word) {
  const auto at = static_cast<std::size_t>(offset);
  raw[at] = static_cast<std::uint8_t>(word >> 8);
  raw[at + 1] = static_cast<std::uint8_t>(word & 0xFF);
}

}  // namespace zn::codeplug
