// The archive rebuild: a new index made from the folder's data files, for a folder whose index
// was lost or damaged. Each data file that holds a whole image that decodes gets a record naming
// it, with its radio's serial and model number; the date and customer come from the old index
// where it can still be read, else the data file's date and an empty customer. The new index is
// written whole while the old one is held alone, and the old one is kept beside it as
// ZN410M.OLD.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_faults.h"
#include "archive/archive_finding.h"
#include "archive/index_entry.h"

namespace zn::archive {

inline constexpr std::string_view kOldIndexFileName = "ZN410M.OLD";

struct IndexRebuild {
  std::string refusal;                     // nothing was written, because
  std::filesystem::path index;             // the index written
  std::filesystem::path old_index;         // where the index it replaced is kept; empty without one
  std::vector<ArchiveIndexEntry> records;  // what the new index holds, in its order
  int kept = 0;                            // records whose date and customer the old index gave
  std::vector<ArchiveFinding> left_out;    // data files given no record, and why
};

// Records first in the old index's order, then the radios it did not list, by file name; one
// record per serial number (the file named for the serial, or the first, when two hold one).
IndexRebuild RebuildIndex(std::string_view folder_text, const FileFaults* faults = nullptr);

}  // namespace zn::archive
