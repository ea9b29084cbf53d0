/*
 * Checks the builder of a new dBASE III index header byte by byte, and the parser that decides
 * whether a header fits its fields and its file. HeaderOf starts from the built header and
 * overwrites the count and lengths a case asks for. The parser gets the file size as a separate
 * number, so no file is written.
 */
#include "archive/index_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace zn::archive {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A descriptor as dBASE III stores it: name padded with zeros, type, four zero bytes, length.
void PutDescriptor(Bytes& b, std::size_t k, std::string_view name, char type, int length) {
  const std::size_t at = 32 + 32 * k;
  for (std::size_t i = 0; i < name.size(); ++i) b[at + i] = static_cast<std::uint8_t>(name[i]);
  b[at + 11] = static_cast<std::uint8_t>(type);
  b[at + 16] = static_cast<std::uint8_t>(length);
}

TEST(NewIndexHeaderTest, IsTheFixedDbaseHeader) {
  // 194 is 32 bytes of file header, five descriptors of 32, the 0x0D end mark at 192 and one more
  // zero byte.
  Bytes expected(194, 0);
  expected[0] = 0x03;
  expected[1] = 0x57;
  expected[2] = 0x03;
  expected[3] = 0x0A;
  expected[8] = 194;
  // 62 is the deletion flag plus the field lengths: 1 + 10 + 16 + 12 + 8 + 15.
  expected[10] = 62;
  PutDescriptor(expected, 0, "SERIAL", 'C', 10);
  PutDescriptor(expected, 1, "MODEL", 'C', 16);
  PutDescriptor(expected, 2, "FILENAME", 'C', 12);
  PutDescriptor(expected, 3, "DATEPGM", 'D', 8);
  PutDescriptor(expected, 4, "CUSTOMER", 'C', 15);
  expected[192] = 0x0D;
  const auto header = NewIndexHeader();
  EXPECT_EQ(Bytes(header.begin(), header.end()), expected);
}

// The new header with changed numbers, and the size of the file it heads.
struct HeaderCase {
  std::string what;
  std::uint32_t count = 0;
  std::size_t header_length = 194;
  std::size_t record_length = 62;
  std::array<int, 5> lengths = {10, 16, 12, 8, 15};
  std::uint64_t file_size = 194;
  LayoutCheck check = LayoutCheck::kGood;
};

Bytes HeaderOf(const HeaderCase& c) {
  const auto fresh = NewIndexHeader();
  Bytes b(fresh.begin(), fresh.end());
  PutRecordCount(b, c.count);
  // Lengths are stored low byte first: 4000 becomes 0xA0, 0x0F. The buffer itself stays 194 bytes
  // whatever length is written into it.
  b[8] = static_cast<std::uint8_t>(c.header_length & 0xFF);
  b[9] = static_cast<std::uint8_t>(c.header_length >> 8);
  b[10] = static_cast<std::uint8_t>(c.record_length & 0xFF);
  b[11] = static_cast<std::uint8_t>(c.record_length >> 8);
  for (std::size_t k = 0; k < 5; ++k) b[32 + 32 * k + 16] = static_cast<std::uint8_t>(c.lengths[k]);
  return b;
}

TEST(ParseIndexHeaderTest, ChecksLengthsFieldsAndCountAgainstTheFile) {
  // Cases that name no check expect kGood. A count of 3 needs 194 + 3 * 62 = 380 bytes but the
  // file has 318. The huge count would wrap in 32-bit arithmetic to 194 - 62 = 132 and seem to
  // fit. The 32768 case gives a file long enough for its records, so the refusal rests on the
  // count limit alone.
  const HeaderCase cases[] = {
      {"empty index"},
      {"two records", 2, 194, 62, {10, 16, 12, 8, 15}, 194 + 2 * 62},
      {"trailing end-of-file byte", 2, 194, 62, {10, 16, 12, 8, 15}, 194 + 2 * 62 + 1},
      {"other split summing to 61", 1, 194, 62, {11, 15, 12, 8, 15}, 256},
      {"header of 193 bytes", 0, 193, 62, {10, 16, 12, 8, 15}, 193},
      {"fields sum to 60", 0, 194, 62, {10, 16, 12, 8, 14}, 194, LayoutCheck::kBadLayout},
      {"fields sum to 62", 0, 194, 62, {10, 16, 12, 8, 16}, 194, LayoutCheck::kBadLayout},
      {"count beyond the records",
       3,
       194,
       62,
       {10, 16, 12, 8, 15},
       194 + 2 * 62,
       LayoutCheck::kBadLayout},
      {"huge count", 0xFFFFFFFF, 194, 62, {10, 16, 12, 8, 15}, 194, LayoutCheck::kBadLayout},
      {"more than 32767 records",
       32768,
       194,
       62,
       {10, 16, 12, 8, 15},
       194 + 32768ull * 62,
       LayoutCheck::kBadLayout},
      {"header longer than the file",
       0,
       4000,
       62,
       {10, 16, 12, 8, 15},
       194,
       LayoutCheck::kBadLayout},
      {"header shorter than its descriptors",
       0,
       100,
       62,
       {10, 16, 12, 8, 15},
       194,
       LayoutCheck::kBadLayout},
      {"record shorter than its fields",
       0,
       194,
       40,
       {10, 16, 12, 8, 15},
       194,
       LayoutCheck::kBadLayout},
      {"file too short for a header",
       0,
       194,
       62,
       {10, 16, 12, 8, 15},
       150,
       LayoutCheck::kShortHeader},
  };
  for (const auto& c : cases) {
    const ParsedLayout parsed = ParseIndexHeader(HeaderOf(c), c.file_size);
    EXPECT_EQ(parsed.check, c.check) << c.what;
  }
}

TEST(ParseIndexHeaderTest, FieldOffsetsFollowTheDescriptorLengths) {
  HeaderCase c;
  c.lengths = {11, 15, 12, 8, 15};
  const IndexLayout layout = ParseIndexHeader(HeaderOf(c), 194).layout;
  // The first field follows the one-byte deletion flag, and each next one adds the length before
  // it: 1 + 11 = 12, 12 + 15 = 27.
  const std::size_t offsets[] = {1, 12, 27, 39, 47};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(layout.fields[k].offset, offsets[k]);
    EXPECT_EQ(layout.fields[k].length, static_cast<std::size_t>(c.lengths[k]));
  }
  // 32766 is the last record number an index of 32767 records can have.
  EXPECT_EQ(layout.RecordAt(32766), 194u + 32766u * 62u);
}

TEST(ParseIndexHeaderTest, ABufferTooShortForTheDescriptorsIsAShortHeader) {
  const auto header = NewIndexHeader();
  // The file size is long enough here, but the 100-byte buffer ends inside the third descriptor,
  // so the buffer's own length has to be checked too.
  EXPECT_EQ(ParseIndexHeader(std::span(header).first(100), 194).check, LayoutCheck::kShortHeader);
}

}  // namespace
}  // namespace zn::archive
