/*
 * Checks where EncodeScanBlock puts the scan lists and the two scan values in a raw image, and
 * which of those bytes the checksum at 0x97D covers. Each case fills a ScanBlock, encodes it and
 * looks at absolute addresses.
 */
#include "codeplug/scan_list.h"

#include <gtest/gtest.h>

#include "codeplug/raw_image.h"

namespace zn::codeplug {
namespace {

TEST(ScanBlockTest, EntriesAreModeMinusOneOrFF) {
  RawImage raw{};
  ScanBlock block;
  // Entry e of list l lies at 0x86B + 8 * l + e: mode 1 becomes 0, mode 99 becomes 98 and an empty
  // entry 0xFF.
  block.lists[0] = {1, 0, 99, 0, 0, 0, 0, 0};
  block.lists[33][7] = 12;
  block.scan_value_a = 0x1A5;
  block.scan_value_b = 7;
  EncodeScanBlock(block, raw);
  EXPECT_EQ(raw[0x868], 0x10);
  EXPECT_EQ(raw[0x869], 0x00);
  EXPECT_EQ(raw[0x86B], 0x00);
  EXPECT_EQ(raw[0x86C], 0xFF);
  EXPECT_EQ(raw[0x86D], 98);
  EXPECT_EQ(raw[0x86B + 8 * 33 + 7], 11);
  EXPECT_EQ(raw[0x97B], 0xA5);
  EXPECT_EQ(raw[0x97C], 7);
  const ScanBlock back = DecodeScanBlock(raw);
  EXPECT_EQ(back.lists, block.lists);
  // Just the low byte of 0x1A5 is stored.
  EXPECT_EQ(back.scan_value_a, 0xA5);
}

TEST(ScanBlockTest, LastListBytesAndValuesAreOutsideTheChecksum) {
  RawImage raw{};
  ScanBlock block;
  EncodeScanBlock(block, raw);
  const std::uint8_t empty = raw[0x97D];
  EXPECT_EQ(ImageChecksum(raw, 0x868, 0x96B - 0x868), empty);
  // 0x96B to 0x97A hold lists 33 and 34, 0x97B and 0x97C the two values.
  block.lists[32].fill(5);
  block.lists[33].fill(5);
  block.scan_value_a = 9;
  block.scan_value_b = 9;
  EncodeScanBlock(block, raw);
  EXPECT_EQ(raw[0x96B], 4);
  EXPECT_EQ(raw[0x97A], 4);
  EXPECT_EQ(raw[0x97D], empty);
  block.lists[31][7] = 5;  // 0x96A is inside
  EncodeScanBlock(block, raw);
  EXPECT_NE(raw[0x97D], empty);
}

}  // namespace
}  // namespace zn::codeplug
