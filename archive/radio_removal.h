// Deleting one radio from an archive folder without a screen: its index record goes first, then
// its data file, which stays when another record of the index still names it (a serial number
// archived twice). A program killed in between leaves a data file that no record names, never a
// record without its file.
#pragma once

#include <string_view>

#include "archive/archive_index.h"

namespace zn::archive {

// Step 1: removes record `record` of the open `index`, which must still name `file_name`, a
// name of the data-file pattern (any other is refused as kRecordNotRemoved, nothing changes).
int RemoveRadioRecord(ArchiveIndex& index, int record, std::string_view file_name);

// Step 2: removes the data file `file_name` of `folder` unless a record of `index` names it. A
// data file that was already gone is not a failure.
FileRemoval RemoveUnnamedDataFile(ArchiveIndex& index, std::string_view folder,
                                  std::string_view file_name);

struct RemovedRadio {
  int record = kRecordNotRemoved;  // step 1's result
  FileRemoval file;                // step 2's, when step 1 removed the record
};

// Both steps.
RemovedRadio RemoveRadioFromArchive(ArchiveIndex& index, std::string_view folder, int record,
                                    std::string_view file_name);

}  // namespace zn::archive
