// Whole-or-nothing files: a new content goes to a temporary file in the same folder, is flushed to
// the medium and only then renamed over the old file, so a reader (or a program killed half-way)
// sees the old content or the new one, never a mix. Results are errno values, 0 for success.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/file_faults.h"
#include "platform/unique_fd.h"

namespace zn::archive {

// A replacement for `target` being written. Nothing changes on disk for the target until Commit;
// a replacement that is dropped uncommitted removes its temporary file.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target, const FileFaults* faults = nullptr);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file. The finished file gets exactly `mode` (the old file's, for a
  // replacement), or without one the permissions of a new file under the umask.
  int Create(std::optional<mode_t> mode = std::nullopt);
  // Appends bytes; an error sticks, and Commit reports it.
  int Write(std::span<const std::uint8_t> bytes);
  // Flushes the temporary file to the medium and closes it: the new content is now whole, and
  // only the rename is left. Commit does this itself when it was not done.
  int Flush();
  // Renames the temporary file over the target (replacing it), then flushes the folder. After a
  // failure the target is as it was.
  int Commit();
  // The same, but fails with EEXIST when the target exists: for files that must never be
  // created over an old one.
  int CommitNew();

  const std::filesystem::path& target() const { return target_; }

 private:
  int Settle();
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  const FileFaults* faults_;
  platform::UniqueFd fd_;
  bool flushed_ = false;
  int error_ = 0;
};

// Writes `bytes` as the whole new content of `target`.
int ReplaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                const FileFaults* faults = nullptr, std::optional<mode_t> mode = std::nullopt);

struct FileContent {
  int error = 0;           // errno of the open or read; 0 when read
  bool too_long = false;   // longer than the limit: nothing was read
  std::uint64_t size = 0;  // the file's length
  std::vector<std::uint8_t> bytes;
};

// Reads a regular file whole when it is at most `limit` bytes long. A file of another kind
// (a folder, a device, a pipe) is refused as EISDIR or EINVAL without blocking on it.
FileContent ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit,
                          const FileFaults* faults = nullptr);

// The length of a regular file, or nothing when it cannot be found.
std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path);

// Flushes a folder's entries (after a rename in it). Errors are ignored: some file systems cannot
// flush folders, and the rename itself has already succeeded.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace zn::archive
