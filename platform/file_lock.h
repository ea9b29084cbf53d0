// A shared file opened for one operation and held under an advisory lock, so that programs
// sharing a folder (a shop's network share) take turns: readers share, writers are alone.
// Writers replace the file by renaming a new one over it, so a lock won on a file that has since
// been replaced is given up and the lock is taken again on the file now under the name.
// The file is opened without blocking and only when it is a regular file under its own name: a
// link there is refused (kNameIsALink), so that the lock and the writes are on the folder's file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/file_faults.h"
#include "platform/unique_fd.h"

namespace zn::platform {

enum class LockKind { kShared, kExclusive };

class LockedFile {
 public:
  // Opens `path` (read-only for a shared lock, read-write for an exclusive one) and waits for
  // the lock. error() is the errno of a failed open or lock, 0 when held.
  LockedFile(const std::filesystem::path& path, LockKind kind, const FileFaults* faults = nullptr);

  int error() const { return error_; }
  // The file is open but its file system keeps no locks (some network mounts): nothing keeps
  // another program from writing at the same time.
  bool unlocked() const { return unlocked_; }
  int fd() const { return fd_.get(); }
  std::uint64_t size() const { return size_; }
  mode_t mode() const { return mode_; }
  // Exactly out.size() bytes at `offset`; a file that ends early reads as EIO.
  int ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;

 private:
  int TryOnce(const std::filesystem::path& path, LockKind kind, const FileFaults* faults,
              bool& replaced);

  UniqueFd fd_;
  int error_ = 0;
  std::uint64_t size_ = 0;
  mode_t mode_ = 0644;
  bool unlocked_ = false;
};

}  // namespace zn::platform
