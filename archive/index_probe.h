// An index file's bytes looked at as the archive check and the rebuild need them: what is wrong
// with its header and size, and which records can still be read. Both take the bytes as they
// came from the disk, however damaged.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "archive/archive_finding.h"
#include "archive/index_entry.h"

namespace zn::archive {

struct IndexProbe {
  std::vector<ArchiveFinding> findings;  // about the index file itself
  // The records the header's layout gives: all it counts, or when it counts more than the file
  // holds, the whole ones there are. None when the header cannot be read.
  std::vector<ArchiveIndexEntry> records;
};

// The header against the file's size, and the records it gives.
IndexProbe ProbeIndex(std::span<const std::uint8_t> bytes);

// The records worth keeping from a damaged index: those ProbeIndex gives, or, when its header
// gives none, the whole records that follow a header of this system's own layout. Only records
// whose FILENAME is a data-file name are kept.
std::vector<ArchiveIndexEntry> SalvageIndexRecords(std::span<const std::uint8_t> bytes);

}  // namespace zn::archive
