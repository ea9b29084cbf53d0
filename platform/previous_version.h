// Replacing a file while keeping its old content under a second name (an archive data file's "A"
// and "B" versions) without needing data space for a copy: the old file gets the second name by a
// hard link made under a temporary name and renamed into place, then the new file is renamed over
// the first name, so the first name never goes missing. Where the file system has no hard links
// (FAT media) the old file is renamed to the second name and the new one to the first.
#pragma once

#include <filesystem>

#include "platform/whole_file.h"

namespace zn::platform {

struct KeptCommit {
  int error = 0;          // 0 when committed, else the errno of the failed step
  bool not_kept = false;  // it failed while the old content was being kept
};

// Commits `replacement` (written, flushed or not) over its target, first keeping the target's
// content as `previous`. Without a target (a first save) there is nothing to keep. When the old
// content cannot be kept, nothing is committed and the target is as it was; no temporary name is
// left behind either way.
KeptCommit CommitKeepingPrevious(AtomicFile& replacement, const std::filesystem::path& previous);

}  // namespace zn::platform
