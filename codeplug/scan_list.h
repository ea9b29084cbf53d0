// The scan lists: 34 lists of 8 mode numbers (0 = empty), and their block at image offset 0x868.
#pragma once

#include <array>
#include <cstdint>

#include "codeplug/image_layout.h"

namespace zn::codeplug {

inline constexpr int kScanListCount = 34;
inline constexpr int kScanListEntries = 8;
inline constexpr int kEditableScanLists = 32;

using ScanList = std::array<std::uint16_t, kScanListEntries>;
using ScanListTable = std::array<ScanList, kScanListCount>;

inline constexpr int kScanBlockOffset = 0x868;
inline constexpr int kScanEntriesOffset = 0x86B;
inline constexpr int kScanValuesOffset = 0x97B;
inline constexpr int kScanChecksumOffset = 0x97D;
// The checksum covers 0x868 to 0x96A only: the last 18 list bytes and the two values lie outside.
inline constexpr int kScanChecksumLength = 0x96B - 0x868;

struct ScanBlock {
  ScanListTable lists{};
  std::uint16_t scan_value_a = 0;
  std::uint16_t scan_value_b = 0;
};

void EncodeScanBlock(const ScanBlock& block, RawImage& raw);
ScanBlock DecodeScanBlock(const RawImage& raw);

}  // namespace zn::codeplug
