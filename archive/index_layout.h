// ZN410M.DBF, the archive index: a dBASE III table of one record per radio. The layout is fixed
// byte for byte for the files this system creates; a file from elsewhere is read through the
// counts, lengths and field offsets its own header gives, once they are checked against its size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zn::archive {

inline constexpr std::size_t kIndexHeaderSize = 194;
inline constexpr std::size_t kIndexRecordSize = 62;
inline constexpr std::size_t kFieldCount = 5;
inline constexpr std::size_t kDescriptorsAt = 32;
inline constexpr std::size_t kDescriptorSize = 32;
// A header must hold the 32-byte prologue, five descriptors and their end mark.
inline constexpr std::size_t kMinimumHeaderSize =
    kDescriptorsAt + kFieldCount * kDescriptorSize + 1;
// Record numbers are 16-bit signed, so an index holds at most this many records.
inline constexpr std::uint32_t kMaxIndexRecords = 32767;

enum IndexField : int { kSerialField = 0, kModelField, kFileNameField, kDateField, kCustomerField };

struct FieldSpan {
  std::size_t offset = 0;  // in the record; byte 0 is the deletion flag
  std::size_t length = 0;
};

struct IndexLayout {
  std::uint32_t record_count = 0;
  std::size_t header_length = kIndexHeaderSize;
  std::size_t record_length = kIndexRecordSize;
  std::array<FieldSpan, kFieldCount> fields{};

  std::uint64_t RecordAt(std::uint32_t record) const {
    return header_length + static_cast<std::uint64_t>(record) * record_length;
  }
  std::uint64_t FileSize() const { return RecordAt(record_count); }
};

enum class LayoutCheck {
  kGood,
  kShortHeader,  // the file is too short to hold a header: it cannot be read as an index
  kBadLayout,    // the header's lengths, fields or count do not fit together or with the file
};

struct ParsedLayout {
  LayoutCheck check = LayoutCheck::kBadLayout;
  IndexLayout layout;
};

// The header of a new, empty index, exactly as this system creates it.
std::array<std::uint8_t, kIndexHeaderSize> NewIndexHeader();

// Reads the header at the start of `bytes` (at least the descriptors) of a file `file_size`
// bytes long. Field k starts at 1 plus the lengths of the fields before it; the five lengths
// must sum to 61 and fit the record length, the header length must hold the descriptors and fit
// the file, the count must be at most 32,767 and its records must all lie inside the file.
ParsedLayout ParseIndexHeader(std::span<const std::uint8_t> bytes, std::uint64_t file_size);

// The record count as bytes 4 to 7 of the header hold it.
void PutRecordCount(std::span<std::uint8_t> header, std::uint32_t count);

}  // namespace zn::archive
