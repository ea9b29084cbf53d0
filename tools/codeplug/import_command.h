// zn410-codeplug import --csv FILE.csv --into IMAGE -o NEW-IMAGE: the modes of a channel CSV
// brought into a copy of an image and written whole. The count it prints is the count of modes
// the written image holds, as `show` reads it back.
#pragma once

#include <string>

#include "codeplug/image_layout.h"

namespace zn::codeplug_tool {

// The exit status: 0 written; kExitFailed for an input that cannot be read or a refused CSV (one
// line a fault on standard error, nothing written); kExitUsage for a missing or unusable name.
// What the file gives that is not used goes to standard error as notes.
int ImportChannelFile(const std::string& csv, const std::string& into, const std::string& output);

// The modes an image holds as a decode reads them back (the block count it carries), or -1
// when it does not decode.
int WrittenModeCount(const codeplug::RawImage& raw);

}  // namespace zn::codeplug_tool
