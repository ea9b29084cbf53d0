// A seam for tests: a hook asked before each step of the archive's file operations, which can
// make that step fail with an errno value (ENOSPC for a full disk, EIO, EROFS) as the system would.
// The steps and the hook are the platform file layer's, so one hook serves both.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/file_io.h"

namespace zn::archive {

using platform::FileStep;

struct FileFaults {
  // Returns 0 to let the step run, or the errno value it fails with.
  platform::FileFaultHook before;
  // True when the index's folder is to act as one on a file system that keeps no locks.
  std::function<bool(const std::filesystem::path& index)> no_locks;
};

// The fault of `step` on `path`, or 0 without a hook.
inline int InjectedFault(const FileFaults* faults, FileStep step,
                         const std::filesystem::path& path) {
  return faults != nullptr && faults->before ? faults->before(step, path) : 0;
}

}  // namespace zn::archive
