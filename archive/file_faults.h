// A seam for tests: a hook asked before each step of the archive's file operations, which can
// make that step fail with an errno value (ENOSPC for a full disk, EIO, EROFS) as the system would.
#pragma once

#include <filesystem>
#include <functional>

namespace zn::archive {

enum class FileStep {
  kCreate,  // creating the temporary file of a write, or a new index
  kWrite,   // writing bytes into it
  kSync,    // flushing it to the medium
  kRename,  // putting it in place of the old file
  kRead,    // opening or reading a file
};

struct FileFaults {
  // Returns 0 to let the step run, or the errno value it fails with.
  std::function<int(FileStep step, const std::filesystem::path& path)> before;

  int At(FileStep step, const std::filesystem::path& path) const {
    return before ? before(step, path) : 0;
  }
};

// The fault of `step` on `path`, or 0 without a hook.
inline int InjectedFault(const FileFaults* faults, FileStep step,
                         const std::filesystem::path& path) {
  return faults != nullptr ? faults->At(step, path) : 0;
}

}  // namespace zn::archive
