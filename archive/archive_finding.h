// What the archive check finds wrong in a folder, one kind per thing that can be wrong, each
// finding one line of text about one file of the folder.
#pragma once

#include <string>

namespace zn::archive {

enum class FindingKind {
  kIndexMissing,          // the folder has no index
  kIndexNotRegular,       // the index is a link, a folder or a device
  kIndexUnreadable,       // it cannot be opened or read
  kIndexShortHeader,      // too short to hold a header
  kIndexBadLayout,        // its header's lengths or fields are not an archive index's
  kIndexCountBeyondFile,  // the header counts more records than the file holds
  kIndexUncountedBytes,   // the file goes on past its last counted record
  kRecordBadFileName,     // a record names no data file of the archive's form
  kDuplicateSerial,       // two records of one serial number
  kDataFileMissing,       // the data file a record names is not there
  kDataFileNotRegular,    // ... is a link, a folder or a device
  kDataFileUnreadable,    // ... cannot be read
  kDataFileWrongSize,     // ... is not 2,560 bytes long
  kDataFileNotDecoded,    // ... does not decode as a codeplug
  kDataFileDamaged,       // ... decodes with a wrong checksum, marker or band
  kDataFileOtherSerial,   // ... holds another radio's serial number than its record
  kOrphanDataFile,        // a data file no record names
  kStaleTemporary,        // a temporary file left by a writer that was killed
};

struct ArchiveFinding {
  FindingKind kind;
  std::string name;  // the file of the folder it is about
  std::string text;  // what is wrong with it
};

}  // namespace zn::archive
