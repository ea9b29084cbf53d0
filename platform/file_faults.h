// The one seam for tests on the file layer: a hook asked before each step of a file operation,
// which can make that step fail with an errno value (ENOSPC for a full disk, EIO, EROFS) as the
// system would. Every file operation of the program and its tools takes the same hook.
#pragma once

#include <filesystem>
#include <functional>

namespace zn::platform {

enum class FileStep {
  kRead,    // opening or reading a file
  kCreate,  // creating the temporary file of a write
  kWrite,   // writing the bytes into it
  kSync,    // flushing it to the medium
  kRename,  // putting it in place of the old file
  kLook,    // looking at a folder
  kLink,    // a second name for a file (the previous version of a data file)
  kKeep,    // renaming that second name to the previous version's name
  kLock,    // opening a shared file for its lock
  kRemove,  // removing a file
};

// Asked before each step with the file it is for: 0 lets the step run, an errno makes it fail.
using FileFaultHook = std::function<int(FileStep step, const std::filesystem::path& path)>;

struct FileFaults {
  // Returns 0 to let the step run, or the errno value it fails with.
  FileFaultHook before;
  // True when a shared file is to act as one on a file system that keeps no locks.
  std::function<bool(const std::filesystem::path& file)> no_locks;
};

// The fault of `step` on `path`, or 0 without a hook.
inline int InjectedFault(const FileFaults* faults, FileStep step,
                         const std::filesystem::path& path) {
  return faults != nullptr && faults->before ? faults->before(step, path) : 0;
}

}  // namespace zn::platform
