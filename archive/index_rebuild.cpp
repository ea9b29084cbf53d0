/*
 * Builds a new archive index from the data files in a folder, using the old index only for what
 * the files cannot tell: dates, customers and order. RebuildIndex locks and salvages the old
 * index, gathers the radios with FindRadios, reduces them with OnePerSerial, sorts them, makes a
 * record of each with RecordOf and has WriteIndex replace the file. The lock must last until the
 * replacement is done. A failure that stops the work is told in refusal, while files passed over
 * are listed in left_out.
 */
#include "archive/index_rebuild.h"

#include <algorithm>
#include <map>
#include <optional>

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "archive/data_file_probe.h"
#include "archive/folder_entries.h"
#include "archive/index_layout.h"
#include "archive/index_probe.h"
#include "platform/file_error.h"
#include "platform/file_lock.h"
#include "platform/folder_query.h"
#include "platform/previous_version.h"
#include "platform/whole_file.h"

namespace zn::archive {
namespace {

// Larger than any index of 32,767 records of this system's layout: only this much is salvaged.
constexpr std::uint64_t kLargestIndex = 16u << 20;

// A data file that holds a radio.
struct FoundRadio {
  FolderEntry file;
  std::string serial;  // ten characters
  std::string model;   // sixteen characters
};

std::string TrimRight(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The old index's records, read while it is held alone; `refusal` when it cannot be held.
std::vector<ArchiveIndexEntry> ReadOldIndex(const platform::LockedFile& held,
                                            std::string& refusal) {
  // A full index of this system's layout takes 194 + 32,767 * 62 = 2,031,748 bytes, well below the
  // limit; the limit keeps a huge file from being loaded whole.
  std::vector<std::uint8_t> bytes(
      static_cast<std::size_t>(std::min<std::uint64_t>(held.size(), kLargestIndex)));
  if (const int error = held.ReadAt(0, bytes)) {
    // A filled refusal makes RebuildIndex stop before anything is written, so an old index that
    // cannot be read is never replaced by one without its dates and customers.
    refusal = "cannot read the old index: " + platform::ErrorText(error);
    return {};
  }
  return SalvageIndexRecords(bytes);
}

std::vector<FoundRadio> FindRadios(std::string_view folder_text, const FileFaults* faults,
                                   std::vector<ArchiveFinding>& left_out) {
  std::vector<FoundRadio> found;
  for (const FolderEntry& file : DataFileEntries(FolderPath(folder_text))) {
    const DataFileProbe probe = ProbeDataFile(folder_text, file.data_file_name, faults);
    if (!probe.image) {
      // Relies on the probe giving at least one finding whenever it gives no image.
      left_out.push_back(probe.findings.front());
      continue;
    }
    // Serial and model are brought to their index widths here, so that later comparisons and map
    // keys do not depend on trailing blanks.
    found.push_back({file, PadSerial(probe.image->personality.serial_number),
                     Fit(probe.image->personality.model_number, kModelLength)});
  }
  return found;
}

// One radio per serial number: the file named for it wins, else the first by name.
std::vector<FoundRadio> OnePerSerial(const std::vector<FoundRadio>& found,
                                     std::vector<ArchiveFinding>& left_out) {
  std::map<std::string, std::size_t> chosen;
  for (std::size_t i = 0; i < found.size(); ++i) {
    // emplace leaves an existing entry alone, so the first file with a serial holds the place
    // until a later one named for that serial takes it.
    const auto [at, fresh] = chosen.emplace(found[i].serial, i);
    if (!fresh && SameDataFileName(found[i].file.data_file_name, DataFileName(found[i].serial))) {
      at->second = i;
    }
  }
  std::vector<FoundRadio> radios;
  // A second pass is needed because the winner may come after the files it beats. Going by index
  // also keeps the radios in the order they were found.
  for (std::size_t i = 0; i < found.size(); ++i) {
    const std::size_t keep = chosen.at(found[i].serial);
    if (keep == i) {
      radios.push_back(found[i]);
    } else {
      left_out.push_back({FindingKind::kDuplicateSerial, found[i].file.entry,
                          "holds serial number " + TrimRight(found[i].serial) + ", which " +
                              found[keep].file.entry + " holds too"});
    }
  }
  return radios;
}

// The old record of a radio: the one naming its file with its serial, else one with its serial.
const ArchiveIndexEntry* OldRecordOf(const FoundRadio& radio,
                                     const std::vector<ArchiveIndexEntry>& old) {
  // Remembers the first record with the right serial while the search goes on for one that also
  // names the file.
  const ArchiveIndexEntry* by_serial = nullptr;
  for (const ArchiveIndexEntry& e : old) {
    if (PadSerial(e.serial) != radio.serial) continue;
    if (SameDataFileName(e.file_name, radio.file.data_file_name)) return &e;
    if (by_serial == nullptr) by_serial = &e;
  }
  return by_serial;
}

std::size_t OldPosition(const FoundRadio& radio, const std::vector<ArchiveIndexEntry>& old) {
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (SameDataFileName(old[i].file_name, radio.file.data_file_name)) return i;
  }
  // A file the old index does not name gets a position past all old records and so sorts to the
  // end.
  return old.size();
}

ArchiveIndexEntry RecordOf(const FoundRadio& radio, const std::vector<ArchiveIndexEntry>& old,
                           std::string_view folder_text, int& kept) {
  // The serial, model and file name come from the data file, even where the old record says
  // otherwise; only the date and customer can be carried over.
  ArchiveIndexEntry entry{radio.serial, radio.model, radio.file.data_file_name, "",
                          std::string(kCustomerLength, ' ')};
  if (const ArchiveIndexEntry* before = OldRecordOf(radio, old)) {
    entry.date = before->date;
    entry.customer = before->customer;
    ++kept;
  } else if (const auto written =
                 platform::LastWriteLocalTime(FolderPath(folder_text) / radio.file.entry)) {
    entry.date = ListDateOf(*written);
  }
  return entry;
}

std::vector<std::uint8_t> IndexContent(const std::vector<ArchiveIndexEntry>& records) {
  const std::array<std::uint8_t, kIndexHeaderSize> header = NewIndexHeader();
  // The records are encoded with the layout parsed from the very header that precedes them, so the
  // two cannot disagree.
  const IndexLayout layout = ParseIndexHeader(header, header.size()).layout;
  std::vector<std::uint8_t> content(header.begin(), header.end());
  for (const ArchiveIndexEntry& e : records) {
    const std::vector<std::uint8_t> record = EncodeRecord(e, layout);
    content.insert(content.end(), record.begin(), record.end());
  }
  // The header sits at the start of content, so the count lands in its bytes 4 to 7. The cast
  // loses nothing, as RebuildIndex has already refused more than 32,767 radios.
  PutRecordCount(content, static_cast<std::uint32_t>(records.size()));
  return content;
}

// Writes the new index in place of the old one (kept as the old-index file), or as a new file.
int WriteIndex(const IndexRebuild& rebuild, const std::vector<std::uint8_t>& content,
               const platform::LockedFile* held, const FileFaults* faults) {
  platform::AtomicFile file(rebuild.index, faults);
  // The new file takes over the mode of the index it replaces; without an old one, the default
  // applies.
  if (const int error = held ? file.Create(held->mode()) : file.Create()) return error;
  file.Write(content);
  // With no old index there was nothing to lock, so another program may create one in the
  // meantime; RebuildIndex words the resulting EEXIST accordingly.
  if (held == nullptr) return file.CommitNew();
  return platform::CommitKeepingPrevious(file, rebuild.old_index).error;
}

}  // namespace

IndexRebuild RebuildIndex(std::string_view folder_text, const FileFaults* faults) {
  IndexRebuild rebuild;
  const std::filesystem::path folder = FolderPath(folder_text);
  if (const int error = platform::FolderError(folder)) {
    rebuild.refusal =
        "cannot read the folder " + folder.string() + ": " + platform::ErrorText(error);
    return rebuild;
  }
  rebuild.index = PathInFolder(folder, kIndexFileName);
  const platform::EntryKind kind = platform::KindOfEntry(rebuild.index);
  // A directory or link under the index name, for instance, is left untouched and the user is
  // asked to move it.
  if (kind != platform::EntryKind::kNone && kind != platform::EntryKind::kRegularFile) {
    rebuild.refusal = rebuild.index.string() + " is not a regular file: move it out of the folder";
    return rebuild;
  }
  // Held alone from here to the rename, so that no save lands in the index being replaced.
  std::optional<platform::LockedFile> held;
  std::vector<ArchiveIndexEntry> old;
  if (kind == platform::EntryKind::kRegularFile) {
    held.emplace(rebuild.index, platform::LockKind::kExclusive, faults);
    if (held->error() != 0) {
      rebuild.refusal =
          "cannot hold " + rebuild.index.string() + ": " + platform::ErrorText(held->error());
      return rebuild;
    }
    rebuild.old_index = PathInFolder(folder, kOldIndexFileName);
    old = ReadOldIndex(*held, rebuild.refusal);
    if (!rebuild.refusal.empty()) return rebuild;
  }
  // left_out receives the unusable files first, then the duplicates, since FindRadios has to
  // finish before OnePerSerial starts.
  std::vector<FoundRadio> radios =
      OnePerSerial(FindRadios(folder_text, faults, rebuild.left_out), rebuild.left_out);
  if (radios.size() > kMaxIndexRecords) {
    rebuild.refusal = std::to_string(radios.size()) + " radios: more than an index can hold";
    return rebuild;
  }
  // Keeps the old index's order. If it lists B then A and the folder gives A, B, C, the result is
  // B, A, C; stability keeps several new files in the order they were found.
  std::stable_sort(radios.begin(), radios.end(), [&](const FoundRadio& a, const FoundRadio& b) {
    return OldPosition(a, old) < OldPosition(b, old);
  });
  for (const FoundRadio& radio : radios) {
    rebuild.records.push_back(RecordOf(radio, old, folder_text, rebuild.kept));
  }
  if (const int error =
          WriteIndex(rebuild, IndexContent(rebuild.records), held ? &*held : nullptr, faults)) {
    rebuild.refusal = "the new index was not written: " + platform::ErrorText(error) +
                      (error == EEXIST ? " (another program made one meanwhile)" : "");
    // Emptied so that a caller does not take the records for written ones; left_out and kept still
    // describe what was found.
    rebuild.records.clear();
  }
  return rebuild;
}

}  // namespace zn::archive
