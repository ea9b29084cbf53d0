// Copying one radio from one archive folder to another, as RESTORE (backup to working archive) and
// UPDATE (working archive to backup) do it, without a screen. The data file is written whole into
// the target under a temporary name and renamed over the target's file, and only then is the
// radio recorded in the target index, both while that index is held alone: a program killed
// half-way, or a second program on the same folders, finds the target's old file and record or
// the new ones, never a record without its file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_faults.h"
#include "archive/archive_index.h"

namespace zn::archive {

// The free bytes a data file of `size` bytes needs in the target: whole 512-byte sectors for it
// and three more (the index record and the folder entry), so 2,560 bytes need 4,096.
std::uint64_t SpaceNeeded(std::uint64_t size);

// True when two path texts name one archive: one folder on disk (the same device and inode),
// however they are spelt ("ARCHIVE" and "./ARCHIVE/" are one folder), or two folders whose
// indexes are one file (a link or a second hard link to the other's index). Folders that cannot
// be opened are not.
bool SameArchive(std::string_view a, std::string_view b);

// Copies the data file `from_name` of `from_folder` as `to_name` in `to_folder`, whole or not at
// all (the target's old file is replaced by a rename, never removed first). Only a regular file
// of the source folder that decodes as a codeplug is copied. 0 when copied; otherwise CopyError's
// reason for the source (EINVAL for a name that is not of the data-file pattern), or the errno of
// the failed write.
int CopyDataFileAs(std::string_view from_folder, std::string_view from_name,
                   std::string_view to_folder, std::string_view to_name,
                   const FileFaults* faults = nullptr);

// Copies the radio `entry` (listed in the source index with the data file `file_name`) into the
// target folder of the open `target` index and records it there: its date, customer and model
// replace those of the radio's record when the target lists it (which keeps its place), else a
// record is appended. The copy happens first; when it fails step_error says why and the target
// index is unchanged. When the copy was made but the record cannot be written (a full disk), the
// copied file is removed again unless a record of the target names it.
RecordedRadio CopyAndRecord(ArchiveIndex& target, const ArchiveIndexEntry& entry,
                            std::string_view file_name, std::string_view from_folder,
                            std::string_view to_folder, const FileFaults* faults = nullptr);

}  // namespace zn::archive
