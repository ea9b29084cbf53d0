// One data file of an archive folder looked at as the archive check, the rebuild and the command
// line's get need it: a regular file of the folder (never a link followed out of it), exactly a
// codeplug image, and one that decodes, with what the decode found.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "archive/archive_faults.h"
#include "archive/archive_finding.h"
#include "codeplug/codeplug_image.h"

namespace zn::archive {

struct DataFileProbe {
  // What is wrong with the file, named by its entry in the folder; empty for a sound file.
  std::vector<ArchiveFinding> findings;
  // The decoded codeplug, when the file is a whole image that decodes (the findings may still
  // name checksums or markers the decode informs of).
  std::optional<codeplug::CodeplugImage> image;
};

// The data file `name` (a data-file name) of `folder`.
DataFileProbe ProbeDataFile(std::string_view folder_text, std::string_view name,
                            const FileFaults* faults = nullptr);

}  // namespace zn::archive
