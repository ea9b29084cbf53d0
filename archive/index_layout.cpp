/*
 * Creates the header of a new index and checks the header of an existing one. Parsing first makes
 * sure that the bytes it will read are there, then takes the count and lengths, derives the field
 * offsets and tests the result against the file size. The layout may be used for reading records
 * when the check says kGood; after kBadLayout it still holds the rejected values. Field names and
 * types are written but not compared on reading.
 */
#include "archive/index_layout.h"

#include <algorithm>

namespace zn::archive {
namespace {

struct FieldDefinition {
  std::string_view name;
  char type;
  std::uint8_t length;
};

// The order must match IndexField, whose values index the parsed fields. The lengths add up to 61,
// which with the deletion flag makes the 62 bytes of a record.
constexpr std::array<FieldDefinition, kFieldCount> kFields = {{
    {"SERIAL", 'C', 10},
    {"MODEL", 'C', 16},
    {"FILENAME", 'C', 12},
    {"DATEPGM", 'D', 8},
    {"CUSTOMER", 'C', 15},
}};

constexpr std::uint8_t kVersion = 0x03;                               // dBASE III without memo
constexpr std::array<std::uint8_t, 3> kUpdated = {0x57, 0x03, 0x0A};  // 1987-03-10, never changed
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kHeaderLengthAt = 8;
constexpr std::size_t kRecordLengthAt = 10;
constexpr std::size_t kDescriptorTypeAt = 11;
constexpr std::size_t kDescriptorLengthAt = 16;
constexpr std::uint8_t kDescriptorEnd = 0x0D;
constexpr std::size_t kFieldBytes = kIndexRecordSize - 1;

// Lowest byte first: 2C 01 00 00 is 300. Each byte is widened to unsigned before its shift, so a
// high top byte cannot run into the sign bit of an int.
std::uint32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::size_t Get16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::size_t>(b[at]) | static_cast<std::size_t>(b[at + 1]) << 8;
}

void Put16(std::span<std::uint8_t> b, std::size_t at, std::size_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// Offsets from the descriptors' length bytes; false when they do not sum to the 61 field bytes.
bool ReadFields(std::span<const std::uint8_t> bytes, IndexLayout& layout) {
  // Offsets start behind the deletion flag. The lengths of a new index give 1, 11, 27, 39 and 47,
  // and the sum ends at 62.
  std::size_t offset = 1;
  for (std::size_t k = 0; k < kFieldCount; ++k) {
    const std::size_t length = bytes[kDescriptorsAt + k * kDescriptorSize + kDescriptorLengthAt];
    layout.fields[k] = FieldSpan{offset, length};
    offset += length;
  }
  return offset == 1 + kFieldBytes;
}

// Takes the header length first, because the records start there. Three records of 62 bytes after
// a 194-byte header need 380 bytes; a longer file passes, so trailing bytes do no harm.
bool FitsFile(const IndexLayout& layout, std::uint64_t file_size) {
  if (layout.header_length < kMinimumHeaderSize || layout.header_length > file_size) return false;
  if (layout.record_length < kIndexRecordSize) return false;
  if (layout.record_count > kMaxIndexRecords) return false;
  return layout.FileSize() <= file_size;
}

}  // namespace

std::array<std::uint8_t, kIndexHeaderSize> NewIndexHeader() {
  // The zero fill also ends each field name, since the names are shorter than the 11 bytes before
  // the type, and supplies the last byte after the end mark.
  std::array<std::uint8_t, kIndexHeaderSize> h{};
  h[0] = kVersion;
  std::copy(kUpdated.begin(), kUpdated.end(), h.begin() + 1);
  PutRecordCount(h, 0);
  Put16(h, kHeaderLengthAt, kIndexHeaderSize);
  Put16(h, kRecordLengthAt, kIndexRecordSize);
  for (std::size_t k = 0; k < kFieldCount; ++k) {
    const std::size_t at = kDescriptorsAt + k * kDescriptorSize;
    std::copy(kFields[k].name.begin(), kFields[k].name.end(), h.begin() + static_cast<long>(at));
    h[at + kDescriptorTypeAt] = static_cast<std::uint8_t>(kFields[k].type);
    h[at + kDescriptorLengthAt] = kFields[k].length;
  }
  h[kMinimumHeaderSize - 1] = kDescriptorEnd;
  return h;
}

ParsedLayout ParseIndexHeader(std::span<const std::uint8_t> bytes, std::uint64_t file_size) {
  ParsedLayout parsed;
  // 192 bytes reach past the last descriptor, which is as far as the parser reads; the end mark at
  // byte 192 is not tested, but the file must be long enough to hold it.
  if (bytes.size() < kMinimumHeaderSize - 1 || file_size < kMinimumHeaderSize) {
    parsed.check = LayoutCheck::kShortHeader;
    return parsed;
  }
  IndexLayout& layout = parsed.layout;
  layout.record_count = Get32(bytes, kCountAt);
  layout.header_length = Get16(bytes, kHeaderLengthAt);
  layout.record_length = Get16(bytes, kRecordLengthAt);
  const bool good = ReadFields(bytes, layout) && FitsFile(layout, file_size);
  parsed.check = good ? LayoutCheck::kGood : LayoutCheck::kBadLayout;
  return parsed;
}

void PutRecordCount(std::span<std::uint8_t> header, std::uint32_t count) {
  for (std::size_t i = 0; i < 4; ++i) {
    header[kCountAt + i] = static_cast<std::uint8_t>((count >> (8 * i)) & 0xFF);
  }
}

}  // namespace zn::archive
