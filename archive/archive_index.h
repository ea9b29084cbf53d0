// The archive index of one folder and its operations: open with validation, create, pages of
// entries, search by serial number, single fields, append, update and delete. One index is open
// at a time; every operation opens the file, holds its advisory lock, and closes it before it
// returns, so other programs may use the folder between operations. Changes are written whole
// (a new file renamed over the old one), so the header's count always matches the records, also
// when the program is killed half-way.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_faults.h"
#include "archive/archive_names.h"
#include "archive/index_entry.h"
#include "archive/index_layout.h"

namespace zn::archive {

enum ArchiveOpenResult : int {
  kArchiveOpened = 0,
  kIndexMissing = 1,  // missing or unreadable
  kPathNotUsable = 2,
  kIndexInvalid = 3,
  kArchiveEmpty = 9,  // opened, but it holds no records
};

struct ArchiveOpen {
  int result = kIndexMissing;
  std::filesystem::path full_path;  // the index file, also when it is missing
  int last_record = -1;             // record count - 1
  // What the screens show on the two status lines for this result (empty for none).
  std::array<std::string, 2> message;
  // The folder's file system keeps no locks: two programs saving at once can lose a record.
  bool unlocked = false;
  // Under the index's name is something else (a folder, a pipe, a device, a link): no index is
  // made there, and the status lines say what it is.
  bool not_regular = false;
};

struct IndexFileOpen {
  int result = 1;  // 0 opened, 1 cannot open or header unreadable, 3 field layout wrong
  std::uint32_t record_count = 0;
  std::string error_text;    // the system's text after a failed open
  bool unlocked = false;     // opened, on a file system that keeps no locks
  bool not_regular = false;  // refused: not a regular file under its own name
};

struct IndexCreate {
  int result = 1;  // 0 created, 1 cannot create (also: a file is there already), 2 not written
  std::string diagnostic;  // "File not created" and the system's text, for a status line or log
};

struct SerialSearch {
  int result = 1;  // 0 found, 1 not found or error
  std::string file_name;
  int record = -1;
};

enum class RecordOutcome { kUpdated, kAppended, kFailed };

struct RecordedRadio {
  RecordOutcome outcome = RecordOutcome::kFailed;
  bool looked_up = false;  // the index could be read and the radio was looked for
  bool found = false;      // the radio was in the index already
  std::string file_name;   // the name the index holds (or, when found, held) for the radio
  int error = 0;           // errno of a failed write, 0 for other failures
  int step_error = 0;      // errno of the step run before recording; the index is unchanged
};

// A step run while the index is held alone, before it changes, given the data-file name the
// index will hold for the radio: 0, or the errno with which it failed.
using StepBeforeRecording = std::function<int(const std::string& file_name)>;
// Takes that step back (given the same name) when the index could then not be written.
using UndoStep = std::function<int(const std::string& file_name)>;

enum RecordRemoval : int {
  kRecordRemoved = 0,
  kRecordNotRemoved = 1,  // not open, no such record, or the index not written (last_error says)
  kRecordChanged = 3,     // the record no longer names the file: the index changed meanwhile
};

struct FileRemoval {
  int error = 0;             // errno of a failed look at the index or of the file's removal
  bool still_named = false;  // a record names the data file, which therefore stays
  bool removed = false;
};

class ArchiveIndex {
 public:
  explicit ArchiveIndex(const FileFaults* faults = nullptr) : faults_(faults) {}

  // Opens the index `index_name` of the folder a path text names.
  ArchiveOpen OpenArchive(std::string_view path_text, std::string_view index_name = kIndexFileName);
  IndexFileOpen OpenIndexFile(const std::filesystem::path& full_path);
  // Creates an empty index only where no file of that name exists (exclusive create); never over
  // an old index, however damaged.
  IndexCreate CreateIndexFile(const std::filesystem::path& full_path);

  // Up to 40 entries from record `start` (fewer at the end of the index; none when not open).
  IndexPage ReadIndexPage(int start);
  // The first record whose SERIAL is the first ten characters of `serial` (blank-padded),
  // compared exactly.
  SerialSearch FindSerial(std::string_view serial);
  // 0 read; 1 index not open or no such record; 2 read failed.
  int ReadIndexFileName(int record, std::string& file_name);
  int ReadIndexCustomer(int record, std::string& customer);
  // Adds a record for the entry, whose file name is built from `letter` and its serial (and can be
  // read back from the entry). 0 added; 1 not open; 2 cannot open; 4 header unusable; 7 record not
  // written, which includes an index already holding 32,767 records.
  int AppendIndexRecord(ArchiveIndexEntry& entry, char letter);
  // Date (YYYYMMDD), customer and model of record `record`; of the model, the first twelve
  // characters are written and the MODEL field's last positions kept. 0 updated, 1 any failure.
  int UpdateIndexRecord(int record, std::string_view date, std::string_view customer,
                        std::string_view model);
  // Removes record `record`; later records move one place down. 0 deleted, 1 any failure.
  int DeleteIndexRecord(int record);
  // FindSerial and then UpdateIndexRecord or AppendIndexRecord ("A"), under one lock, so that two
  // programs saving the same radio at once cannot both append it.
  // With `first`, that step runs with the index held alone before it changes (a data file copied
  // in before its radio is recorded); when it fails the index stays as it was. When it ran but the
  // index could not be written, `undo_first` takes it back, still under the lock, unless a record
  // of the index names the file (the radio was listed already, or another record names it).
  RecordedRadio RecordRadio(const ArchiveIndexEntry& entry, const StepBeforeRecording& first = {},
                            const UndoStep& undo_first = {});
  // Removes record `record` when it still names `file_name` (a record number read before may have
  // gone stale through another program's delete). A RecordRemoval value.
  int RemoveRecordNaming(int record, std::string_view file_name);
  // With the index held so that no program can add a record meanwhile, runs `remove_file` unless
  // a record names the data file `file_name` (a serial number archived twice, or saved again by
  // another program since its record was removed).
  FileRemoval RemoveFileUnlessNamed(std::string_view file_name,
                                    const std::function<int()>& remove_file);
  int CloseArchiveIndex() { return 0; }

  bool is_open() const { return open_; }
  const std::filesystem::path& path() const { return path_; }
  // As read at the last open or change; -1 before an open.
  int last_record() const { return open_ ? static_cast<int>(layout_.record_count) - 1 : -1; }
  const IndexLayout& layout() const { return layout_; }
  // The errno of the last failed file operation, 0 when it failed for another reason.
  int last_error() const { return last_error_; }

 private:
  // Whether a record number names a record of the index as it now stands.
  bool InRange(int record, const IndexLayout& layout) const;
  int ReadField(int record, IndexField k, std::size_t width, std::string& out);

  const FileFaults* faults_;
  bool open_ = false;
  std::filesystem::path path_;
  IndexLayout layout_;
  int last_error_ = 0;
};

}  // namespace zn::archive
