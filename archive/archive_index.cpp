/*
 * Reads and changes the archive index, a file of one header followed by records of one length. An
 * ArchiveIndex keeps no file open between calls, only the path and the last layout seen, because a
 * change puts a new file under the name. Each read or change of an open index therefore takes the
 * lock and reads the header again: readers share it through Hold, while writers hold it alone
 * through Load, change the content in memory and put it in place with Commit. OpenIndexFile or
 * CreateIndexFile must succeed first; until then the other calls refuse.
 */
#include "archive/archive_index.h"

#include <algorithm>
#include <cerrno>
#include <span>

#include "archive/archive_folder.h"
#include "platform/file_lock.h"
#include "platform/folder_query.h"
#include "platform/temporary_files.h"
#include "platform/whole_file.h"

namespace zn::archive {
namespace {

constexpr std::string_view kNotFoundLine = "Archive File Not Found";
constexpr std::string_view kInvalidLine = "Invalid Archive File";
constexpr std::string_view kConsultLine = "Consult User's Manual";
constexpr std::string_view kPathMissingLine = "PATH Does NOT Exist.";
constexpr std::string_view kShortHeaderText = "File too short for an archive index";
constexpr std::string_view kNotCreatedText = "File not created";
constexpr std::string_view kNotRegularLine = "Archive File Is Not A Regular File";

// Line 2 when something else is under the index's name: what it is.
std::string WhatItIs(const std::filesystem::path& path) {
  switch (platform::KindOfEntry(path)) {
    case platform::EntryKind::kFolder:
      return " It Is A Folder.";
    case platform::EntryKind::kLink:
      return " It Is A Link: Not Followed.";
    case platform::EntryKind::kPipe:
      return " It Is A Pipe.";
    case platform::EntryKind::kSocket:
      return " It Is A Socket.";
    case platform::EntryKind::kDevice:
      return " It Is A Device.";
    default:
      return " ";
  }
}

bool IsNotRegular(int error) {
  return error == EISDIR || error == platform::kNotARegularFile || error == platform::kNameIsALink;
}

// The index file held under its lock, with its header checked against its size.
struct Held {
  // The lock lasts as long as this object, so a caller keeps its Held alive until it is done with
  // the file.
  platform::LockedFile lock;
  ParsedLayout parsed;
  // Also 0 for a file that was read but has an unusable header, which is why good() tests both.
  int error = 0;

  bool good() const { return error == 0 && parsed.check == LayoutCheck::kGood; }
  const IndexLayout& layout() const { return parsed.layout; }
};

Held Hold(const std::filesystem::path& path, platform::LockKind kind, const FileFaults* faults) {
  Held held{platform::LockedFile(path, kind, faults), {}, 0};
  held.error = held.lock.error();
  if (held.error == 0) held.error = InjectedFault(faults, FileStep::kRead, path);
  if (held.error != 0) return held;
  std::vector<std::uint8_t> header(
      static_cast<std::size_t>(std::min<std::uint64_t>(held.lock.size(), kIndexHeaderSize)));
  held.error = held.lock.ReadAt(0, header);
  if (held.error == 0) held.parsed = ParseIndexHeader(header, held.lock.size());
  return held;
}

// The header and all records as the count gives them (bytes past the last record are dropped).
int ReadContent(const Held& held, std::vector<std::uint8_t>& content) {
  // Sized by the record count and not by the file, so the content ends right behind the last
  // counted record and an insert at its end makes the next record. The layout must be good.
  content.resize(static_cast<std::size_t>(held.layout().FileSize()));
  return held.lock.ReadAt(0, content);
}

std::span<std::uint8_t> RecordBytes(std::vector<std::uint8_t>& content, const IndexLayout& layout,
                                    std::uint32_t record) {
  // The span points into content and goes stale when a record is inserted or erased. The record
  // number must be below the record count, as subspan does not check it.
  return std::span(content).subspan(static_cast<std::size_t>(layout.RecordAt(record)),
                                    layout.record_length);
}

// Whether field `k` of a record holds `key` (the field blank-padded or cut to the key's length;
// a 0x00 another tool stored counts as the blank it stands for).
bool FieldHolds(std::span<const std::uint8_t> record, const IndexLayout& layout, IndexField k,
                std::string_view key) {
  const FieldSpan& f = layout.fields[static_cast<std::size_t>(k)];
  for (std::size_t i = 0; i < key.size(); ++i) {
    // Beyond the field's end a blank is assumed: with a field of 8 and a key of 10, the last two
    // characters of the key must be blanks. In a field longer than the key the rest is not
    // compared.
    const char c = i < f.length ? static_cast<char>(record[f.offset + i]) : ' ';
    if ((c == '\0' ? ' ' : c) != key[i]) return false;
  }
  return true;
}

std::optional<std::uint32_t> FindIn(std::vector<std::uint8_t>& content, const IndexLayout& layout,
                                    std::string_view serial) {
  // The key is padded so that a serial number does not match a longer one that merely begins with
  // it. With duplicates the first record wins.
  const std::string key = PadSerial(serial);
  for (std::uint32_t r = 0; r < layout.record_count; ++r) {
    if (FieldHolds(RecordBytes(content, layout, r), layout, kSerialField, key)) return r;
  }
  return std::nullopt;
}

// Whether a record names the data file `name` (letter case aside, as folders are searched).
bool NamesFile(std::vector<std::uint8_t>& content, const IndexLayout& layout,
               std::string_view name) {
  for (std::uint32_t r = 0; r < layout.record_count; ++r) {
    const auto bytes = RecordBytes(content, layout, r);
    if (SameDataFileName(FieldText(bytes, layout, kFileNameField, kDataFileNameLength), name)) {
      return true;
    }
  }
  return false;
}

std::string NewFileName(const ArchiveIndexEntry& entry, char letter) {
  return WithLetter(DataFileName(entry.serial), letter);
}

// An update writes the twelve characters of the model number and keeps what the last positions
// of the MODEL field hold, which another tool may have written.
constexpr std::size_t kUpdatedModelLength = 12;

void PatchModel(std::span<std::uint8_t> record, const IndexLayout& layout, std::string_view model) {
  const FieldSpan& f = layout.fields[static_cast<std::size_t>(kModelField)];
  // A MODEL field of 16 gets 12 characters and keeps its last 4; a field of 10 gets only 10, so
  // the copy cannot run into the next field.
  const std::string fitted = Fit(model, std::min<std::size_t>(kUpdatedModelLength, f.length));
  std::copy(fitted.begin(), fitted.end(), record.begin() + static_cast<std::ptrdiff_t>(f.offset));
}

void PatchRecord(std::span<std::uint8_t> record, const IndexLayout& layout, std::string_view date,
                 std::string_view customer, std::string_view model) {
  // Serial number and file name are left alone, so the record still leads to the same data file.
  PatchModel(record, layout, model);
  PutField(record, layout, kDateField, date);
  PutField(record, layout, kCustomerField, customer);
}

// The index held alone and read whole, for a change.
struct Loaded {
  Held held;
  std::vector<std::uint8_t> content;
  int status = 0;  // 0 ready, 2 cannot open, 4 header unusable or unreadable
};

Loaded Load(const std::filesystem::path& path, const FileFaults* faults) {
  // The exclusive lock is taken before the read and lives on in the result, so read, change and
  // replace are one step. With a lock around the write alone, a record added by another program in
  // between would be lost.
  Loaded loaded{Hold(path, platform::LockKind::kExclusive, faults), {}, 0};
  if (loaded.held.lock.error() != 0) {
    loaded.status = 2;
  } else if (!loaded.held.good()) {
    // A bad layout lands here with error still 0, so callers must go by status and not by the
    // error number.
    loaded.status = 4;
  } else if ((loaded.held.error = ReadContent(loaded.held, loaded.content)) != 0) {
    loaded.status = 4;
  }
  return loaded;
}

// Writes the changed content with its new count in place of the index; the lock on the old file
// is held until the new one is under the name.
int Commit(const Loaded& loaded, std::vector<std::uint8_t>& content, std::uint32_t count,
           const std::filesystem::path& path, const FileFaults* faults) {
  PutRecordCount(content, count);
  return platform::ReplaceFile(path, content, faults, loaded.held.lock.mode());
}

}  // namespace

ArchiveOpen ArchiveIndex::OpenArchive(std::string_view path_text, std::string_view index_name) {
  ArchiveOpen open;
  const std::string text = FolderText(path_text);
  const std::filesystem::path folder = FolderPath(path_text);
  if (!text.empty() && platform::FolderError(folder) != 0) {
    open.result = kPathNotUsable;
    open.message = {std::string(kPathMissingLine), ""};
    return open;
  }
  // Writes killed half-way leave their temporary files; those no write can still need go now,
  // before they eat the space a save needs.
  platform::RemoveStaleTemporaries(folder, faults_);
  open.full_path = PathInFolder(folder, index_name);
  const IndexFileOpen file = OpenIndexFile(open.full_path);
  open.result = file.result;
  open.last_record = static_cast<int>(file.record_count) - 1;
  open.unlocked = file.unlocked;
  open.not_regular = file.not_regular;
  // Tested before the missing case, so a link or a folder under the index's name is reported as
  // what it is.
  if (file.not_regular) {
    open.message = {std::string(kNotRegularLine), WhatItIs(open.full_path)};
  } else if (file.result == kIndexMissing) {
    open.message = {std::string(kNotFoundLine), file.error_text};
  }
  if (file.result == kIndexInvalid) {
    open.message = {std::string(kInvalidLine), std::string(kConsultLine)};
  }
  // An index without records is still open at this point, so radios can be added to it.
  if (file.result == kArchiveOpened && file.record_count == 0) open.result = kArchiveEmpty;
  return open;
}

IndexFileOpen ArchiveIndex::OpenIndexFile(const std::filesystem::path& full_path) {
  IndexFileOpen result;
  // Cleared first, so that after a failed open the other methods refuse instead of working on the
  // index opened before.
  open_ = false;
  const Held held = Hold(full_path, platform::LockKind::kShared, faults_);
  last_error_ = held.error;
  if (held.error != 0) {
    result.error_text = platform::ErrorText(held.error);
    result.not_regular = IsNotRegular(held.error);
    return result;
  }
  if (held.parsed.check == LayoutCheck::kShortHeader) {
    result.error_text = kShortHeaderText;
    return result;
  }
  if (held.parsed.check == LayoutCheck::kBadLayout) {
    result.result = kIndexInvalid;
    return result;
  }
  open_ = true;
  path_ = full_path;
  layout_ = held.layout();
  result.result = 0;
  result.unlocked = held.lock.unlocked();
  result.record_count = layout_.record_count;
  return result;
}

IndexCreate ArchiveIndex::CreateIndexFile(const std::filesystem::path& full_path) {
  IndexCreate result;
  platform::AtomicFile file(full_path, faults_);
  int error = file.Create();
  if (error == 0) {
    const auto header = NewIndexHeader();
    file.Write(header);
    // A file already under the name is not replaced: EEXIST becomes result 1, any other failure of
    // the commit 2. An index opened earlier stays open when creation fails.
    error = file.CommitNew();
    result.result = (error == 0) ? 0 : (error == EEXIST ? 1 : 2);
  }
  last_error_ = error;
  if (error != 0) {
    result.diagnostic = std::string(kNotCreatedText) + " " + platform::ErrorText(error);
    return result;
  }
  open_ = true;
  path_ = full_path;
  layout_ = ParseIndexHeader(NewIndexHeader(), kIndexHeaderSize).layout;
  return result;
}

bool ArchiveIndex::InRange(int record, const IndexLayout& layout) const {
  return record >= 0 && static_cast<std::uint32_t>(record) < layout.record_count;
}

IndexPage ArchiveIndex::ReadIndexPage(int start) {
  IndexPage page;
  if (!open_ || start < 0) return page;
  const Held held = Hold(path_, platform::LockKind::kShared, faults_);
  last_error_ = held.error;
  if (!held.good()) return page;
  layout_ = held.layout();
  const auto first = static_cast<std::uint32_t>(start);
  const std::uint32_t end =
      std::min<std::uint32_t>(layout_.record_count, first + static_cast<std::uint32_t>(kPageSize));
  // A start at or past the end gives an empty page. Without this test end - first would wrap: 10 -
  // 12 is 4,294,967,294 as a 32-bit unsigned number.
  if (first >= end) return page;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end - first) * layout_.record_length);
  if ((last_error_ = held.lock.ReadAt(layout_.RecordAt(first), bytes)) != 0) return page;
  for (std::size_t at = 0; at < bytes.size(); at += layout_.record_length) {
    page.push_back(DecodeRecord(std::span(bytes).subspan(at, layout_.record_length), layout_));
  }
  return page;
}

// Searches the whole index as it stands on disk now. An absent serial number and a failure both
// leave result at its default; a failed open or read also shows in last_error_.
SerialSearch ArchiveIndex::FindSerial(std::string_view serial) {
  SerialSearch search;
  if (!open_) return search;
  const Held held = Hold(path_, platform::LockKind::kShared, faults_);
  std::vector<std::uint8_t> content;
  last_error_ = held.error;
  if (!held.good() || (last_error_ = ReadContent(held, content)) != 0) return search;
  const IndexLayout& layout = held.layout();
  if (const auto found = FindIn(content, layout, serial)) {
    search.result = 0;
    search.record = static_cast<int>(*found);
    search.file_name = FieldText(RecordBytes(content, layout, *found), layout, kFileNameField,
                                 kDataFileNameLength);
  }
  return search;
}

// One field of one record, read under a shared lock.
int ArchiveIndex::ReadField(int record, IndexField k, std::size_t width, std::string& out) {
  // 1 means no open index or no such record, 2 an index that cannot be read or used. The text in
  // out is changed only when 0 is returned.
  if (!open_) return 1;
  const Held held = Hold(path_, platform::LockKind::kShared, faults_);
  last_error_ = held.error;
  if (!held.good()) return 2;
  layout_ = held.layout();
  if (!InRange(record, layout_)) return 1;
  std::vector<std::uint8_t> bytes(layout_.record_length);
  last_error_ = held.lock.ReadAt(layout_.RecordAt(static_cast<std::uint32_t>(record)), bytes);
  if (last_error_ != 0) return 2;
  out = FieldText(bytes, layout_, k, width);
  return 0;
}

int ArchiveIndex::ReadIndexFileName(int record, std::string& file_name) {
  return ReadField(record, kFileNameField, kDataFileNameLength, file_name);
}

int ArchiveIndex::ReadIndexCustomer(int record, std::string& customer) {
  return ReadField(record, kCustomerField, kCustomerLength, customer);
}

// Adds a record without looking for one of the same serial number, as RecordRadio does. Returns 1
// when no index is open, Load's 2 or 4, and 7 for a full index or a failed write; last_error_ is 0
// when the index was full.
int ArchiveIndex::AppendIndexRecord(ArchiveIndexEntry& entry, char letter) {
  if (!open_) return 1;
  Loaded loaded = Load(path_, faults_);
  last_error_ = loaded.held.error;
  if (loaded.status != 0) return loaded.status;
  const IndexLayout& layout = loaded.held.layout();
  if (layout.record_count >= kMaxIndexRecords) return 7;
  // Set in the caller's entry, which so holds the name even when the write below fails.
  entry.file_name = NewFileName(entry, letter);
  const std::vector<std::uint8_t> record = EncodeRecord(entry, layout);
  loaded.content.insert(loaded.content.end(), record.begin(), record.end());
  last_error_ = Commit(loaded, loaded.content, layout.record_count + 1, path_, faults_);
  if (last_error_ != 0) return 7;
  // The member follows only after the commit, so a failed write does not leave it counting a
  // record that is not on disk.
  layout_ = layout;
  ++layout_.record_count;
  return 0;
}

int ArchiveIndex::UpdateIndexRecord(int record, std::string_view date, std::string_view customer,
                                    std::string_view model) {
  if (!open_) return 1;
  Loaded loaded = Load(path_, faults_);
  last_error_ = loaded.held.error;
  const IndexLayout& layout = loaded.held.layout();
  if (loaded.status != 0 || !InRange(record, layout)) return 1;
  PatchRecord(RecordBytes(loaded.content, layout, static_cast<std::uint32_t>(record)), layout, date,
              customer, model);
  last_error_ = Commit(loaded, loaded.content, layout.record_count, path_, faults_);
  if (last_error_ != 0) return 1;
  layout_ = layout;
  return 0;
}

int ArchiveIndex::DeleteIndexRecord(int record) {
  if (!open_) return 1;
  Loaded loaded = Load(path_, faults_);
  last_error_ = loaded.held.error;
  const IndexLayout& layout = loaded.held.layout();
  if (loaded.status != 0 || !InRange(record, layout)) return 1;
  const auto first =
      loaded.content.begin() +
      static_cast<std::ptrdiff_t>(layout.RecordAt(static_cast<std::uint32_t>(record)));
  // The records behind move up one place: once record 2 is gone, the old record 3 is number 2, so
  // numbers a caller still holds are out of date. The data file is not touched.
  loaded.content.erase(first, first + static_cast<std::ptrdiff_t>(layout.record_length));
  last_error_ = Commit(loaded, loaded.content, layout.record_count - 1, path_, faults_);
  if (last_error_ != 0) return 1;
  layout_ = layout;
  --layout_.record_count;
  return 0;
}

// Updates or appends a radio's record and runs a step, such as copying its data file, before the
// index is written. The index is held alone from the search to the commit, so no other program can
// add the same serial number in between. Up to the commit the change exists only in memory, and an
// early return leaves the index file as it was.
RecordedRadio ArchiveIndex::RecordRadio(const ArchiveIndexEntry& entry,
                                        const StepBeforeRecording& first,
                                        const UndoStep& undo_first) {
  RecordedRadio recorded;
  if (!open_) return recorded;
  Loaded loaded = Load(path_, faults_);
  last_error_ = recorded.error = loaded.held.error;
  if (loaded.status != 0) return recorded;
  const IndexLayout& layout = loaded.held.layout();
  const auto found = FindIn(loaded.content, layout, entry.serial);
  recorded.looked_up = true;
  recorded.found = found.has_value();
  std::uint32_t count = layout.record_count;
  if (found) {
    const auto bytes = RecordBytes(loaded.content, layout, *found);
    // A listed radio keeps its file name, whatever name entry carries.
    recorded.file_name = FieldText(bytes, layout, kFileNameField, kDataFileNameLength);
    PatchRecord(bytes, layout, StoredDate(entry.date), entry.customer, entry.model);
  } else if (count < kMaxIndexRecords) {
    ArchiveIndexEntry added = entry;
    added.file_name = NewFileName(entry, 'A');
    const std::vector<std::uint8_t> record = EncodeRecord(added, layout);
    loaded.content.insert(loaded.content.end(), record.begin(), record.end());
    ++count;
  } else {
    // A full index stops here, before the first step could bring in a file that no record would
    // name.
    return recorded;
  }
  const std::string name = found ? recorded.file_name : NewFileName(entry, 'A');
  // The file goes in before its record, so that the index does not name a file before it is there.
  if (first && (recorded.step_error = first(name)) != 0) return recorded;
  last_error_ = recorded.error = Commit(loaded, loaded.content, count, path_, faults_);
  if (recorded.error != 0) {
    // Only the records read before this change count: the appended one was never written.
    if (first && undo_first && !found && !NamesFile(loaded.content, layout, name)) {
      // Runs while the lock is still held, so no other program can record the name between the
      // test and the removal.
      undo_first(name);
    }
    return recorded;
  }
  if (!found) recorded.file_name = NewFileName(entry, 'A');
  recorded.outcome = found ? RecordOutcome::kUpdated : RecordOutcome::kAppended;
  layout_ = layout;
  layout_.record_count = count;
  return recorded;
}

int ArchiveIndex::RemoveRecordNaming(int record, std::string_view file_name) {
  if (!open_) return kRecordNotRemoved;
  Loaded loaded = Load(path_, faults_);
  last_error_ = loaded.held.error;
  const IndexLayout& layout = loaded.held.layout();
  if (loaded.status != 0 || !InRange(record, layout)) return kRecordNotRemoved;
  const auto n = static_cast<std::uint32_t>(record);
  // The number comes from an earlier look at the index. If another program has deleted record 1
  // since, number 4 is now what was 5; the name test notices the different file and nothing is
  // removed.
  if (FieldText(RecordBytes(loaded.content, layout, n), layout, kFileNameField,
                kDataFileNameLength) != file_name) {
    return kRecordChanged;
  }
  const auto first = loaded.content.begin() + static_cast<std::ptrdiff_t>(layout.RecordAt(n));
  loaded.content.erase(first, first + static_cast<std::ptrdiff_t>(layout.record_length));
  last_error_ = Commit(loaded, loaded.content, layout.record_count - 1, path_, faults_);
  if (last_error_ != 0) return kRecordNotRemoved;
  layout_ = layout;
  --layout_.record_count;
  return kRecordRemoved;
}

FileRemoval ArchiveIndex::RemoveFileUnlessNamed(std::string_view file_name,
                                                const std::function<int()>& remove_file) {
  FileRemoval removal;
  if (!open_) return removal;
  // Readers share this lock, writers wait for it: a save of the same radio is either in the
  // index now (and keeps its file) or comes after the file is gone.
  const Held held = Hold(path_, platform::LockKind::kShared, faults_);
  std::vector<std::uint8_t> content;
  if ((removal.error = held.error) != 0 || !held.good() ||
      (removal.error = ReadContent(held, content)) != 0) {
    removal.still_named = true;  // unknown: a file no record names is harmless, the reverse not
    return removal;
  }
  layout_ = held.layout();
  removal.still_named = NamesFile(content, layout_, file_name);
  // Without remove_file the call only answers whether the file is named. With it, the removal runs
  // while the shared lock is held.
  if (!removal.still_named && remove_file) {
    removal.error = remove_file();
    removal.removed = removal.error == 0;
  }
  return removal;
}

}  // namespace zn::archive
