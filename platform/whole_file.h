// Whole-or-nothing files: a new content goes to a temporary file in the same folder, is flushed to
// the medium and only then renamed over the old file, so a reader (or a program killed half-way)
// sees the old content or the new one, never a mix. And the checked reader: a file is opened
// without blocking and read only when it is a regular file of an acceptable length. Results are
// errno values through the one mapping of file_error.h, 0 for success.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_error.h"
#include "platform/file_faults.h"
#include "platform/unique_fd.h"

namespace zn::platform {

// A replacement for `target` being written. Nothing changes on disk for the target until Commit;
// a replacement that is dropped uncommitted removes its temporary file.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target, const FileFaults* faults = nullptr);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file (named for its owner, temporary_files.h). The finished file gets
  // exactly `mode` (the old file's, for a replacement), or without one the permissions of a new
  // file under the umask.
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
  const FileFaults* faults() const { return faults_; }

 private:
  int Settle();
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  const FileFaults* faults_;
  UniqueFd fd_;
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

// Whether a symbolic link under a file's name is followed to what it names, or refused as
// kNameIsALink: a folder's own files (an archive's index and data files) are opened only when the
// name is the file itself, so that no name in the folder reaches a file outside it.
enum class Links { kFollow, kRefuse };

// Reads a regular file whole when it is at most `limit` bytes long. A file of another kind is
// refused without blocking on it: EISDIR for a folder, kNotARegularFile for a pipe or device.
FileContent ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit,
                          const FileFaults* faults = nullptr, Links links = Links::kFollow);
// The first `limit` bytes of a regular file (all of it when shorter), refused as ReadWholeFile
// refuses; `size` is the whole file's length.
FileContent ReadFilePrefix(const std::filesystem::path& path, std::uint64_t limit,
                           const FileFaults* faults = nullptr);

struct OpenedFile {
  UniqueFd fd;
  int error = 0;  // errno of the open, EISDIR or kNotARegularFile
  std::uint64_t size = 0;
  mode_t mode = 0;
  dev_t device = 0;
  ino_t inode = 0;
};

// Opens a regular file by name without blocking (read-only, or for reading and writing), and
// refuses anything else under the name (with Links::kRefuse, a link to a regular file too).
OpenedFile OpenRegularFile(const std::filesystem::path& path, bool for_writing,
                           Links links = Links::kFollow);

// Reads exactly out.size() bytes at `offset` of an open file; a file that ends early reads as EIO.
int ReadFileAt(int fd, std::uint64_t offset, std::span<std::uint8_t> out);

// The length of a regular file, or nothing when it cannot be found.
std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path);

// Removes a file by name: 0 or the errno.
int RemoveFile(const std::filesystem::path& path, const FileFaults* faults = nullptr);

// Flushes a folder's entries (after a rename in it). Errors are ignored: some file systems cannot
// flush folders, and the rename itself has already succeeded.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace zn::platform
