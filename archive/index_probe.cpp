/*
 * Judges an index file from its bytes alone and gets back the records that can be read. ProbeIndex
 * parses the header against the real size, and when that fails, once more against an unlimited
 * size, which separates a count that is too high from a header that makes no sense.
 * SalvageIndexRecords builds on its result and falls back to this system's own layout when no
 * records come out. Both work on the caller's bytes without changing them.
 */
#include "archive/index_probe.h"

#include <algorithm>
#include <limits>
#include <string>

#include "archive/archive_names.h"
#include "archive/index_layout.h"

namespace zn::archive {
namespace {

// Other dBASE writers end the file with this byte; it is no damage.
constexpr std::uint8_t kEndOfFileMark = 0x1A;

ArchiveFinding IndexFinding(FindingKind kind, std::string text) {
  return {kind, std::string(kIndexFileName), std::move(text)};
}

// The caller must make sure that count records lie inside bytes, because subspan does no checking
// of its own. The header's count qualifies only after a good parse; elsewhere the count comes from
// WholeRecords.
std::vector<ArchiveIndexEntry> RecordsOf(std::span<const std::uint8_t> bytes,
                                         const IndexLayout& layout, std::uint64_t count) {
  std::vector<ArchiveIndexEntry> records;
  for (std::uint32_t r = 0; r < count; ++r) {
    records.push_back(DecodeRecord(
        bytes.subspan(static_cast<std::size_t>(layout.RecordAt(r)), layout.record_length), layout));
  }
  return records;
}

// Whole records of `layout` the file holds after its header.
std::uint64_t WholeRecords(std::span<const std::uint8_t> bytes, const IndexLayout& layout) {
  // Without this test the unsigned subtraction below would wrap to a huge count. With a 194-byte
  // header and 62-byte records, 400 bytes hold (400 - 194) / 62 = 3 whole records.
  if (bytes.size() < layout.header_length) return 0;
  return (bytes.size() - layout.header_length) / layout.record_length;
}

void ProbeSize(std::span<const std::uint8_t> bytes, const IndexLayout& layout, IndexProbe& probe) {
  // Cannot wrap, as the layout was found good and so its records all lie inside the file. Two
  // records of 62 bytes end at 318; a file of 382 bytes then has 64 extra, reported as 1 whole
  // record.
  std::uint64_t extra = bytes.size() - layout.FileSize();
  // The mark is excused only as the single extra byte; with more bytes after the records it is
  // counted with them.
  if (extra == 1 && bytes.back() == kEndOfFileMark) extra = 0;
  if (extra == 0) return;
  probe.findings.push_back(IndexFinding(FindingKind::kIndexUncountedBytes,
                                        std::to_string(extra) + " bytes past the last of its " +
                                            std::to_string(layout.record_count) + " records (" +
                                            std::to_string(extra / layout.record_length) +
                                            " whole records it does not count)"));
}

}  // namespace

IndexProbe ProbeIndex(std::span<const std::uint8_t> bytes) {
  IndexProbe probe;
  const ParsedLayout parsed = ParseIndexHeader(bytes, bytes.size());
  if (parsed.check == LayoutCheck::kShortHeader) {
    probe.findings.push_back(IndexFinding(FindingKind::kIndexShortHeader,
                                          std::to_string(bytes.size()) +
                                              " bytes, too short for an archive index header (" +
                                              std::to_string(kMinimumHeaderSize) + " bytes)"));
    return probe;
  }
  if (parsed.check == LayoutCheck::kGood) {
    probe.records = RecordsOf(bytes, parsed.layout, parsed.layout.record_count);
    ProbeSize(bytes, parsed.layout, probe);
    return probe;
  }
  // Read as if the file were endless: a header that is good then only counts too many records.
  const ParsedLayout unbounded = ParseIndexHeader(bytes, std::numeric_limits<std::uint64_t>::max());
  // With no real size to compare, the second parse accepts a header length beyond the end of the
  // file, so that is tested here.
  if (unbounded.check != LayoutCheck::kGood || unbounded.layout.header_length > bytes.size()) {
    probe.findings.push_back(
        IndexFinding(FindingKind::kIndexBadLayout,
                     "its header's lengths or fields are not those of an archive index"));
    return probe;
  }
  const std::uint64_t whole = WholeRecords(bytes, unbounded.layout);
  probe.findings.push_back(IndexFinding(FindingKind::kIndexCountBeyondFile,
                                        "the header counts " +
                                            std::to_string(unbounded.layout.record_count) +
                                            " records, the file holds " + std::to_string(whole)));
  // Reads the whole records there are instead of the number the header claims, so a cut-off last
  // record is left out.
  probe.records = RecordsOf(bytes, unbounded.layout, whole);
  return probe;
}

std::vector<ArchiveIndexEntry> SalvageIndexRecords(std::span<const std::uint8_t> bytes) {
  std::vector<ArchiveIndexEntry> records = ProbeIndex(bytes).records;
  // Also entered when a good header counts zero records, so records that follow such a header can
  // still be recovered.
  if (records.empty() && bytes.size() >= kIndexHeaderSize) {
    const std::array<std::uint8_t, kIndexHeaderSize> own = NewIndexHeader();
    // Parsing a freshly made header gives the standard field offsets without spelling them out a
    // second time.
    const IndexLayout layout = ParseIndexHeader(own, own.size()).layout;
    // The number now comes from the file size and not from a checked header, so it needs the index
    // limit applied here.
    records = RecordsOf(bytes, layout,
                        std::min<std::uint64_t>(WholeRecords(bytes, layout), kMaxIndexRecords));
  }
  // Applies to both sources. It also drops what the fallback layout makes of bytes that were never
  // records, unless their file-name field happens to look right.
  std::erase_if(records, [](const ArchiveIndexEntry& e) { return !IsDataFileName(e.file_name); });
  return records;
}

}  // namespace zn::archive
