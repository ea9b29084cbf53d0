/*
 * Pins down how image offsets, radio addresses, checksums and big-endian words relate. Offsets
 * below 0x200 map to addresses from 0xB600, and those from 0x200 to 0x9FF map to addresses from
 * 0x7800, in both directions.
 */
#include "codeplug/image_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "codeplug/raw_image.h"

namespace zn::codeplug {
namespace {

TEST(RadioAddressTest, OffsetsMapToTheirArea) {
  struct Case {
    int offset;
    std::uint16_t address;
  };
  const Case cases[] = {{0x000, 0xB600}, {0x013, 0xB613}, {0x02C, 0xB62C}, {0x03B, 0xB63B},
                        {0x1FF, 0xB7FF}, {0x200, 0x7800}, {0x238, 0x7838}, {0x9FF, 0x7FFF}};
  for (const Case& c : cases) {
    EXPECT_EQ(RadioAddressOfOffset(c.offset), c.address) << c.offset;
    EXPECT_EQ(ImageOffsetOfRadioAddress(c.address), c.offset) << c.address;
  }
}

TEST(RadioAddressTest, AddressesOutsideBothAreasHaveNoOffset) {
  // The middle four addresses sit directly below and above the two areas, where an off-by-one
  // limit would show.
  for (std::uint16_t address : {0x0000, 0x77FF, 0x8000, 0xB5FF, 0xB800, 0xFFFF}) {
    EXPECT_FALSE(ImageOffsetOfRadioAddress(address).has_value()) << address;
  }
}

TEST(ImageChecksumTest, MakesTheStretchAddUpToZero) {
  RawImage raw{};
  EXPECT_EQ(ImageChecksum(raw, 0, 46), 0x00);  // all zero
  raw[10] = 0x61;
  raw[11] = 0x62;
  raw[12] = 0x63;
  // The sum is 0x126, of which the low byte 0x26 counts, and 0x100 - 0x26 = 0xDA.
  EXPECT_EQ(ImageChecksum(raw, 10, 3), 0xDA);
  raw[13] = 0xDA;
  EXPECT_EQ(ImageChecksum(raw, 10, 4), 0x00);
  raw[20] = 0x01;
  EXPECT_EQ(ImageChecksum(raw, 20, 1), 0xFF);
}

TEST(ImageChecksumTest, StretchPastTheBufferIsCut) {
  RawImage raw{};
  raw.back() = 0x10;
  EXPECT_EQ(ImageChecksum(raw, static_cast<int>(raw.size()) - 1, 100), 0xF0);
  // All five bytes lie before the buffer, so nothing is added up.
  EXPECT_EQ(ImageChecksum(raw, -5, 5), 0x00);
}

TEST(BlankRawImageTest, FillsAllButTheLastByte) {
  RawImage raw{};
  BlankRawImage(raw);
  EXPECT_TRUE(std::all_of(raw.begin(), raw.begin() + 2561, [](auto b) { return b == 0xFF; }));
  // This byte keeps its earlier value, here the zero from the initializer.
  EXPECT_EQ(raw[2561], 0x00);
  EXPECT_EQ(raw.size(), 2562u);
}

TEST(WordTest, BigEndian) {
  RawImage raw{};
  WriteWord(raw, 0x26, 0x7E68);
  EXPECT_EQ(raw[0x26], 0x7E);
  EXPECT_EQ(raw[0x27], 0x68);
  EXPECT_EQ(ReadWord(raw, 0x26), 0x7E68);
}

}  // namespace
}  // namespace zn::codeplug
