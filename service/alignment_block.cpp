/*
 * Does the arithmetic on the alignment block: finding calibration bytes, summing, working out
 * value limits and copying the block to and from a codeplug image. Nothing here talks to the
 * radio.
 */
#include "service/alignment_block.h"

#include <algorithm>

namespace zn::service {
namespace {

// 3Bh is 59, and 59 + 69 = 128, so an image must hold at least 128 bytes.
constexpr std::size_t kImageOffset = 0x3B;

std::size_t PowerCalibrationOffset(int point) {
  // Points outside 0 to 15 use the nearest end. Point 15 gives offset 66, with its deviation at
  // 67, just before the checksum.
  return kCalibrationOffset + 2 * static_cast<std::size_t>(std::clamp(point, 0, 15));
}

}  // namespace

std::uint8_t AlignmentBlock::power_calibration(int point) const {
  return bytes[PowerCalibrationOffset(point)];
}

std::uint8_t AlignmentBlock::deviation_calibration(int point) const {
  return bytes[PowerCalibrationOffset(point) + 1];
}

std::uint8_t AlignmentBlock::Checksum() const {
  unsigned sum = 0;
  for (std::size_t i = 0; i < kAlignmentChecksumOffset; ++i) sum += bytes[i];
  // A sum of 1000 leaves 232, so the byte is 24. The outer remainder turns 256 into 0 when the sum
  // is already a multiple of 256.
  return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

bool AlignmentBlock::SumsToZero() const {
  unsigned sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  return sum % 256 == 0;
}

int MaxPowerValue(const AlignmentBlock& block) {
  int largest = 0;
  for (int k = 0; k < kCalibrationPoints; ++k)
    largest = std::max<int>(largest, block.power_calibration(k));
  // With a largest calibration of 26 the limit is 100.
  return kPowerCeiling - largest;
}

int MaxDeviationValue(const AlignmentBlock& block) {
  int largest = 0;
  for (int k = 0; k < kCalibrationPoints; ++k) {
    largest = std::max<int>(largest, block.deviation_calibration(k));
  }
  return kDeviationCeiling - largest;
}

AlignmentBlock AlignmentBlockOfImage(const codeplug::RawImage& image) {
  AlignmentBlock block;
  std::copy_n(image.begin() + kImageOffset, kAlignmentBlockSize, block.bytes.begin());
  return block;
}

void PutAlignmentBlock(const AlignmentBlock& block, codeplug::RawImage& image) {
  std::copy(block.bytes.begin(), block.bytes.end(), image.begin() + kImageOffset);
}

}  // namespace zn::service
