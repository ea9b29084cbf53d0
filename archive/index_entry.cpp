/*
 * Converts between an index record's fixed-width bytes and the ArchiveIndexEntry that lists and
 * pages use. DecodeRecord and EncodeRecord go field by field through FieldText and PutField, which
 * take offsets and lengths from the IndexLayout, so a table with other field widths can be read
 * too. Dates change form on the way: year first in the file, month first in the entry.
 */
#include "archive/index_entry.h"

#include <algorithm>
#include <cstdio>

#include "archive/archive_names.h"

namespace zn::archive {

std::string ListDate(std::string_view stored) {
  if (stored.size() < kStoredDateLength) return Fit(stored, kDateLength);
  // "20240315" becomes "03-15-2024". Year-first storage makes plain text order the same as date
  // order.
  return std::string(stored.substr(4, 2)) + "-" + std::string(stored.substr(6, 2)) + "-" +
         std::string(stored.substr(0, 4));
}

std::string StoredDate(std::string_view list_date) {
  // An empty or short date skips the rearranging, since substr would throw if its start lay past
  // the end.
  if (list_date.size() < kDateLength) return Fit(list_date, kStoredDateLength);
  return std::string(list_date.substr(6, 4)) + std::string(list_date.substr(0, 2)) +
         std::string(list_date.substr(3, 2));
}

std::string ListDateOf(const platform::WallTime& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", day.month, day.day, day.year);
  return text;
}

std::string FieldText(std::span<const std::uint8_t> record, const IndexLayout& layout, IndexField k,
                      std::size_t width) {
  // The caller must pass a record that covers the field's offset and length; neither is checked
  // here.
  const FieldSpan& f = layout.fields[static_cast<std::size_t>(k)];
  const auto first = record.begin() + static_cast<std::ptrdiff_t>(f.offset);
  return Fit(std::string(first, first + static_cast<std::ptrdiff_t>(f.length)), width);
}

void PutField(std::span<std::uint8_t> record, const IndexLayout& layout, IndexField k,
              std::string_view text) {
  const FieldSpan& f = layout.fields[static_cast<std::size_t>(k)];
  // Fitting to the field's own length overwrites all its old bytes and keeps the text out of the
  // next field.
  const std::string fitted = Fit(text, f.length);
  std::copy(fitted.begin(), fitted.end(), record.begin() + static_cast<std::ptrdiff_t>(f.offset));
}

ArchiveIndexEntry DecodeRecord(std::span<const std::uint8_t> record, const IndexLayout& layout) {
  ArchiveIndexEntry e;
  e.serial = FieldText(record, layout, kSerialField, kSerialLength);
  e.model = FieldText(record, layout, kModelField, kModelLength);
  e.file_name = FieldText(record, layout, kFileNameField, kDataFileNameLength);
  e.date = ListDate(FieldText(record, layout, kDateField, kStoredDateLength));
  e.customer = FieldText(record, layout, kCustomerField, kCustomerLength);
  return e;
}

std::vector<std::uint8_t> EncodeRecord(const ArchiveIndexEntry& entry, const IndexLayout& layout) {
  // Starting from blanks also sets byte 0, the deletion flag, which no PutField call writes.
  std::vector<std::uint8_t> record(layout.record_length, ' ');
  PutField(record, layout, kSerialField, entry.serial);
  PutField(record, layout, kModelField, entry.model);
  PutField(record, layout, kFileNameField, entry.file_name);
  PutField(record, layout, kDateField, StoredDate(entry.date));
  PutField(record, layout, kCustomerField, entry.customer);
  return record;
}

}  // namespace zn::archive
