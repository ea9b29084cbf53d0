// The archive check: everything that can be wrong with an archive folder, one finding a line,
// found without changing anything. The index's header and size against its record count; every
// record's data file (there, a regular file of the folder, 2,560 bytes, decoding, its checksums,
// the record's serial number); two records of one serial number; data files no record names; the
// temporary files of writers that were killed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_faults.h"
#include "archive/archive_finding.h"

namespace zn::archive {

struct ArchiveCheck {
  std::string refusal;  // the folder itself cannot be read: nothing was checked
  std::filesystem::path folder;
  int records = 0;                       // records of the index that could be read
  int data_files = 0;                    // entries of the folder of the data-file form
  std::vector<ArchiveFinding> findings;  // the index first, then by record, then the folder
};

ArchiveCheck CheckArchive(std::string_view folder_text, const FileFaults* faults = nullptr);

}  // namespace zn::archive
