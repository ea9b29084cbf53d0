/*
 * Stores the scan lists and their two carried values in one image block, and reads them back. Mode
 * numbers count from 1 in memory and from 0 in the image, where 0xFF marks an empty entry.
 */
#include "codeplug/scan_list.h"

#include "codeplug/raw_image.h"

namespace zn::codeplug {
namespace {

// Lists follow each other without gaps: list 33, entry 7 lands on 0x97A, just before the values at
// 0x97B.
std::size_t EntryOffset(std::size_t list, std::size_t entry) {
  return static_cast<std::size_t>(kScanEntriesOffset) + kScanListEntries * list + entry;
}

}  // namespace

void EncodeScanBlock(const ScanBlock& block, RawImage& raw) {
  raw[kScanBlockOffset] = 0x10;
  raw[kScanBlockOffset + 1] = 0x00;
  raw[kScanBlockOffset + 2] = 0x00;
  for (std::size_t list = 0; list < kScanListCount; ++list) {
    for (std::size_t entry = 0; entry < kScanListEntries; ++entry) {
      const std::uint16_t mode = block.lists[list][entry];
      // Mode 1 is stored as 0 and mode 99 as 98.
      raw[EntryOffset(list, entry)] = mode == 0 ? 0xFF : static_cast<std::uint8_t>(mode - 1);
    }
  }
  raw[kScanValuesOffset] = static_cast<std::uint8_t>(block.scan_value_a & 0xFF);
  raw[kScanValuesOffset + 1] = static_cast<std::uint8_t>(block.scan_value_b & 0xFF);
  // The checksum is computed from the image itself, so the header and entries must already be
  // written.
  raw[kScanChecksumOffset] = ImageChecksum(raw, kScanBlockOffset, kScanChecksumLength);
}

ScanBlock DecodeScanBlock(const RawImage& raw) {
  ScanBlock block;
  for (std::size_t list = 0; list < kScanListCount; ++list) {
    for (std::size_t entry = 0; entry < kScanListEntries; ++entry) {
      const std::uint8_t byte = raw[EntryOffset(list, entry)];
      block.lists[list][entry] = byte == 0xFF ? 0 : static_cast<std::uint16_t>(byte + 1);
    }
  }
  block.scan_value_a = raw[kScanValuesOffset];
  block.scan_value_b = raw[kScanValuesOffset + 1];
  return block;
}

}  // namespace zn::codeplug
