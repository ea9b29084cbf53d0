// One radio of the archive index as lists and pages hold it, and its record in the file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/index_layout.h"
#include "platform/clock.h"

namespace zn::archive {

inline constexpr std::size_t kModelLength = 16;
inline constexpr std::size_t kDateLength = 10;       // "MM-DD-YYYY"
inline constexpr std::size_t kStoredDateLength = 8;  // YYYYMMDD
inline constexpr std::size_t kCustomerLength = 15;
inline constexpr std::size_t kPageSize = 40;

struct ArchiveIndexEntry {
  std::string serial;     // 10 characters
  std::string model;      // 16 characters
  std::string file_name;  // 12 characters
  std::string date;       // "MM-DD-YYYY"
  std::string customer;   // 15 characters

  bool operator==(const ArchiveIndexEntry&) const = default;
};

using IndexPage = std::vector<ArchiveIndexEntry>;

// "MM-DD-YYYY" from YYYYMMDD and back; texts of other lengths are taken as they stand.
std::string ListDate(std::string_view stored);
std::string StoredDate(std::string_view list_date);
// The "MM-DD-YYYY" of a calendar day: the date a save records.
std::string ListDateOf(const platform::WallTime& day);

// The text of field `k` of a record, blank-padded or cut to the entry's length for that field.
std::string FieldText(std::span<const std::uint8_t> record, const IndexLayout& layout, IndexField k,
                      std::size_t width);
// Writes `text` into field `k`, blank-padded or cut to the field's own length.
void PutField(std::span<std::uint8_t> record, const IndexLayout& layout, IndexField k,
              std::string_view text);

ArchiveIndexEntry DecodeRecord(std::span<const std::uint8_t> record, const IndexLayout& layout);
// A whole record (record_length bytes): a blank deletion flag and the entry's five fields, with
// the date rearranged to YYYYMMDD and the file name as the entry holds it.
std::vector<std::uint8_t> EncodeRecord(const ArchiveIndexEntry& entry, const IndexLayout& layout);

}  // namespace zn::archive
