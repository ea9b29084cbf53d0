/*
 * Builds the default alignment bytes in layers: band byte and band constants, then a table common
 * to all ranges, then changes for the range code and the power character. Later layers overwrite
 * earlier ones, so their order matters.
 */
#include "codeplug/alignment.h"

namespace zn::codeplug {
namespace {

// Turns an image offset into an array index: 0x03E gives 3, and the last offset, 0x08C, gives 81.
constexpr std::size_t Index(int offset) {
  return static_cast<std::size_t>(offset - kAlignmentOffset);
}

struct FixedByte {
  int offset;
  std::uint8_t value;
};

constexpr std::array<FixedByte, 10> kFixedDefaults = {{
    {0x03C, 0x88},
    {0x03D, 0x2E},
    {0x03E, 0x46},
    {0x03F, 0x5A},
    {0x040, 0x53},
    {0x041, 0x53},
    {0x05D, 0x66},  // reference warp
    {0x05E, 0x1E},
    {0x080, 0x64},
    {0x081, 0x04},
}};

}  // namespace

std::array<std::uint8_t, 4> BandConstants(RangeCode range_code) {
  if (range_code >= 5 && range_code <= 6) return {0x01, 0xA9, 0x01, 0x54};
  if (range_code >= 7 && range_code <= 10) return {0x02, 0x7A, 0x01, 0xFB};
  return {0x00, 0x00, 0x00, 0x00};
}

AlignmentBytes DefaultAlignment(RangeCode range_code, std::string_view model_number) {
  AlignmentBytes bytes{};
  bytes[0] = BandByte(range_code);
  const auto constants = BandConstants(range_code);
  for (std::size_t i = 0; i < constants.size(); ++i) {
    bytes[Index(kBandConstantsOffset) + i] = constants[i];
  }
  for (const FixedByte& fixed : kFixedDefaults) bytes[Index(fixed.offset)] = fixed.value;
  const char power = PowerCharacter(model_number);
  if (range_code >= 1 && range_code <= 4) {
    bytes[Index(0x03E)] = 0x5A;
    bytes[Index(0x082)] = 0x81;
  } else if (range_code >= 5 && range_code <= 6) {
    // Without '6', offset 0x03E keeps 0x46 from the table.
    if (power == '6') {
      bytes[Index(0x040)] = 0x40;
      bytes[Index(0x041)] = 0x40;
      bytes[Index(0x03E)] = 0x28;
    } else {
      bytes[Index(0x040)] = 0x34;
      bytes[Index(0x041)] = 0x34;
    }
  } else if (range_code >= 7 && range_code <= 8) {
    // Ranges 7 and 8 keep 0x53 at 0x040 and 0x041.
    if (power == '9') bytes[Index(0x03E)] = 0x28;
  } else {
    // Reached by codes 9 and 10, which still have band constants, and by any code outside 1 to 10.
    bytes[Index(0x040)] = 0x00;
    bytes[Index(0x041)] = 0x00;
  }
  return bytes;
}

}  // namespace zn::codeplug
