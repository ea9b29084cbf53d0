/*
 * Removes a radio in two steps, the index record and then the data file, with the second attempted
 * only once the first has succeeded. Both go through the index, which decides whether a record
 * still names the file.
 */
#include "archive/radio_removal.h"

#include <cerrno>

#include "archive/archive_names.h"
#include "archive/data_files.h"

namespace zn::archive {

int RemoveRadioRecord(ArchiveIndex& index, int record, std::string_view file_name) {
  if (!IsDataFileName(file_name)) return kRecordNotRemoved;
  return index.RemoveRecordNaming(record, file_name);
}

FileRemoval RemoveUnnamedDataFile(ArchiveIndex& index, std::string_view folder,
                                  std::string_view file_name) {
  return index.RemoveFileUnlessNamed(file_name, [&] {
    const int error = DeleteDataFile(folder, file_name);
    // Already gone counts as deleted, so ENOENT becomes 0; other errors reach the caller.
    return error == ENOENT ? 0 : error;
  });
}

RemovedRadio RemoveRadioFromArchive(ArchiveIndex& index, std::string_view folder, int record,
                                    std::string_view file_name) {
  RemovedRadio removed;
  removed.record = RemoveRadioRecord(index, record, file_name);
  if (removed.record == kRecordRemoved) {
    removed.file = RemoveUnnamedDataFile(index, folder, file_name);
  }
  return removed;
}

}  // namespace zn::archive
