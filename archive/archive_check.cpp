/*
 * Checks one archive folder and gathers what is wrong as a list of findings, changing nothing on
 * disk. CheckArchive reads the index once, and its records then drive two passes, from the records
 * to their data files and from the data files back to the records. The helpers append to the one
 * ArchiveCheck they are handed, so the order of the calls is the order of the findings. Only an
 * unreadable folder ends the check early; other trouble becomes a finding and the check goes on.
 * The index is held only while it is read, not while the data files are.
 */
#include "archive/archive_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "archive/data_file_probe.h"
#include "archive/folder_entries.h"
#include "archive/index_probe.h"
#include "platform/file_error.h"
#include "platform/file_lock.h"
#include "platform/folder_query.h"
#include "platform/temporary_files.h"

namespace zn::archive {
namespace {

// Larger than any index of 32,767 records of this system's layout; a file beyond it is not read.
constexpr std::uint64_t kLargestIndex = 16u << 20;

// For text that is empty or all blanks the search gives npos, and npos + 1 wraps to 0, so the
// whole text goes; in "AB  " the cut starts at position 2.
std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string RecordLabel(std::size_t record, const ArchiveIndexEntry& entry) {
  return "record " + std::to_string(record + 1) + " (" + TrimRight(entry.serial) + ")";
}

// The index read whole under a shared lock, and what is wrong with it.
IndexProbe ReadIndex(const std::filesystem::path& path, const FileFaults* faults) {
  IndexProbe probe;
  const auto fail = [&](FindingKind kind, std::string text) {
    probe.findings.push_back({kind, path.filename().string(), std::move(text)});
    return probe;
  };
  // Asked before the file is opened, so a link, a folder or a device gets its own finding rather
  // than an open error.
  switch (platform::KindOfEntry(path)) {
    case platform::EntryKind::kNone:
      return fail(FindingKind::kIndexMissing, "missing: the folder has no archive index");
    case platform::EntryKind::kRegularFile:
      break;
    default:
      return fail(FindingKind::kIndexNotRegular, "not a regular file of the folder");
  }
  const platform::LockedFile held(path, platform::LockKind::kShared, faults);
  if (held.error() != 0) {
    return fail(FindingKind::kIndexUnreadable,
                "cannot be read: " + platform::ErrorText(held.error()));
  }
  // Tested before the buffer is sized, so a stray huge file is not loaded: 16u << 20 is 16,777,216
  // bytes.
  if (held.size() > kLargestIndex) {
    return fail(FindingKind::kIndexBadLayout,
                std::to_string(held.size()) + " bytes, larger than any archive index");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(held.size()));
  if (const int error = held.ReadAt(0, bytes)) {
    return fail(FindingKind::kIndexUnreadable, "cannot be read: " + platform::ErrorText(error));
  }
  probe = ProbeIndex(bytes);
  // ProbeIndex is given bytes alone, so the file's name is filled in here, as it is spelt in the
  // path.
  for (ArchiveFinding& finding : probe.findings) finding.name = path.filename().string();
  return probe;
}

void CheckRecord(std::string_view folder_text, std::size_t record, const ArchiveIndexEntry& entry,
                 const FileFaults* faults, ArchiveCheck& check) {
  const std::string label = RecordLabel(record, entry);
  // A name of another form ends here, before a path could be made of it.
  if (!IsDataFileName(entry.file_name)) {
    check.findings.push_back({FindingKind::kRecordBadFileName, std::string(kIndexFileName),
                              label + " names \"" + TrimRight(entry.file_name) +
                                  "\", not a data file of the archive's form"});
    return;
  }
  DataFileProbe probe = ProbeDataFile(folder_text, entry.file_name, faults);
  for (ArchiveFinding& finding : probe.findings) {
    finding.text = label + ": " + finding.text;
    check.findings.push_back(std::move(finding));
  }
  if (!probe.image) return;
  const std::string held = PadSerial(probe.image->personality.serial_number);
  if (held != PadSerial(entry.serial)) {
    // The path is there to be dereferenced: DataFilePath refuses only names that fail the
    // IsDataFileName test passed above.
    check.findings.push_back({FindingKind::kDataFileOtherSerial,
                              DataFilePath(folder_text, entry.file_name)->filename().string(),
                              label + ": the file holds serial number " + TrimRight(held)});
  }
}

void CheckRecords(std::string_view folder_text, const std::vector<ArchiveIndexEntry>& records,
                  const FileFaults* faults, ArchiveCheck& check) {
  std::map<std::string, std::size_t> first_of_serial;
  std::set<std::string> checked_files;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const ArchiveIndexEntry& entry = records[r];
    // emplace keeps the first holder of a serial number, so later ones are each paired with it:
    // records 1, 4 and 6 of one number give "1 and 4", then "1 and 6".
    const auto [first, fresh] = first_of_serial.emplace(PadSerial(entry.serial), r);
    if (!fresh) {
      check.findings.push_back({FindingKind::kDuplicateSerial, std::string(kIndexFileName),
                                "records " + std::to_string(first->second + 1) + " and " +
                                    std::to_string(r + 1) + " both hold serial number " +
                                    TrimRight(entry.serial)});
    }
    // A file named by several records is checked once, for the first of them; names that differ
    // only in letter case count as one.
    if (checked_files.insert(UpperAscii(entry.file_name)).second) {
      CheckRecord(folder_text, r, entry, faults, check);
    }
  }
}

void CheckOrphans(const std::vector<FolderEntry>& data_files,
                  const std::vector<ArchiveIndexEntry>& records, ArchiveCheck& check) {
  for (const FolderEntry& file : data_files) {
    const bool named = std::any_of(records.begin(), records.end(), [&](const ArchiveIndexEntry& e) {
      return SameDataFileName(e.file_name, file.data_file_name);
    });
    if (!named) {
      check.findings.push_back(
          {FindingKind::kOrphanDataFile, file.entry, "no record of the index names it"});
    }
  }
}

void CheckTemporaries(const std::filesystem::path& folder, ArchiveCheck& check) {
  for (const std::filesystem::path& file : platform::StaleTemporaries(folder)) {
    const std::string name = file.filename().string();
    const auto owner = platform::TemporaryOwnerOf(name);
    // The writer is named only when the file's name yields an owner with a process number other
    // than 0.
    const std::string writer =
        owner && owner->pid != 0
            ? " (process " + std::to_string(owner->pid) + " on " + owner->host + ")"
            : "";
    check.findings.push_back({FindingKind::kStaleTemporary, name,
                              "a temporary file left by a writer that was killed" + writer});
  }
}

}  // namespace

ArchiveCheck CheckArchive(std::string_view folder_text, const FileFaults* faults) {
  ArchiveCheck check;
  check.folder = FolderPath(folder_text);
  if (const int error = platform::FolderError(check.folder)) {
    // The counts stay 0 and the findings empty, so a caller must look at refusal to tell this from
    // a folder with nothing wrong.
    check.refusal =
        "cannot read the folder " + check.folder.string() + ": " + platform::ErrorText(error);
    return check;
  }
  const IndexProbe index = ReadIndex(PathInFolder(check.folder, kIndexFileName), faults);
  check.findings = index.findings;
  check.records = static_cast<int>(index.records.size());
  CheckRecords(folder_text, index.records, faults, check);
  const std::vector<FolderEntry> data_files = DataFileEntries(check.folder);
  check.data_files = static_cast<int>(data_files.size());
  // Without an index's records every data file would be an orphan; the index's finding says it.
  if (!index.records.empty() || index.findings.empty()) {
    // An index that is sound but holds no records also comes here, and then each data file is an
    // orphan.
    CheckOrphans(data_files, index.records, check);
  }
  CheckTemporaries(check.folder, check);
  return check;
}

}  // namespace zn::archive
