// The radio's transmitter alignment area: 69 bytes at B63Bh (the codeplug image's offsets 3Bh to
// 7Fh) holding the power set point, the deviations, the reference-oscillator warp and two tables
// of sixteen calibration points, closed by a checksum that makes all 69 bytes sum to 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codeplug/image_layout.h"

namespace zn::service {

inline constexpr std::size_t kAlignmentBlockSize = 69;
inline constexpr std::uint16_t kAlignmentBlockAddress = 0xB63B;

// Offsets within the block.
enum AlignmentOffset : std::size_t {
  kBandByteOffset = 0,
  kToneDeviationOffset = 1,  // high nibble TQ, low nibble DTQ, each stored as 15 - value
  kPowerSetOffset = 3,
  kPowerAdjustFlagsOffset = 5,  // 5 and 6: FFh in the radio while the power is adjusted
  kWarpOffset = 34,
  kDeviationOffset = 35,
  kCalibrationOffset = 36,  // point k: power at 36 + 2k, deviation at 37 + 2k
  kAlignmentChecksumOffset = 68,
};

// The radio address of a block offset (the warp byte is at B65Dh).
constexpr std::uint16_t AlignmentAddress(std::size_t offset) {
  return static_cast<std::uint16_t>(kAlignmentBlockAddress + offset);
}

inline constexpr int kCalibrationPoints = 16;
// The largest relative values the radio's converters take, calibration included.
inline constexpr int kPowerCeiling = 126;
inline constexpr int kDeviationCeiling = 63;
inline constexpr int kWarpMaximum = 189;

struct AlignmentBlock {
  std::array<std::uint8_t, kAlignmentBlockSize> bytes{};

  std::uint8_t& at(std::size_t offset) { return bytes[offset]; }
  std::uint8_t at(std::size_t offset) const { return bytes[offset]; }
  std::uint8_t power_calibration(int point) const;
  std::uint8_t deviation_calibration(int point) const;

  // The byte that makes the block sum to 0, and the block with it in place.
  std::uint8_t Checksum() const;
  void Seal() { bytes[kAlignmentChecksumOffset] = Checksum(); }
  bool SumsToZero() const;
};

// The relative-value ranges: 0 to these. The power and deviation ceilings leave room for the
// largest calibration point, so every point's absolute value stays within the radio's range.
int MaxPowerValue(const AlignmentBlock& block);
int MaxDeviationValue(const AlignmentBlock& block);

// The block within a codeplug image (its offsets 3Bh to 7Fh), and back.
AlignmentBlock AlignmentBlockOfImage(const codeplug::RawImage& image);
void PutAlignmentBlock(const AlignmentBlock& block, codeplug::RawImage& image);

}  // namespace zn::service
