// The program's files as the screens use them: reads of small files, whole-or-nothing writes and
// the folder check, each reporting the system's errno through the one mapping (0 for success) so
// callers can tell a full disk from a missing one. The fault hook lets tests make any step fail as
// the system would (EROFS, ENOSPC, EIO...). The work is done by the file layer (whole_file.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

#include "platform/file_error.h"
#include "platform/file_faults.h"

namespace zn::platform {

struct ReadResult {
  int error = 0;                    // errno of the open or read; 0 when read
  std::vector<std::uint8_t> bytes;  // what was read; empty on error
};

class FileIo {
 public:
  // Tests only: every following step asks `hook` first. An empty hook removes it.
  void SetFaultHook(FileFaultHook hook) { faults_.before = std::move(hook); }
  // The hook as the file layer takes it, for the operations callers run themselves.
  const FileFaults* faults() const { return &faults_; }

  // The first `limit` bytes of a regular file (all of it when shorter). Something else under the
  // name (a folder, a pipe, a device) is refused as EISDIR or kNotARegularFile without blocking.
  ReadResult ReadPrefix(const std::filesystem::path& file, std::size_t limit) const;
  // Replaces `file` with `bytes`, whole or not at all: a temporary file in the same folder is
  // written, flushed to the medium and renamed over the old one; on any failure the old file is
  // as it was and the temporary file is gone. A refusal by a read-only file system is EROFS,
  // whichever of EROFS, EACCES or EPERM the system gave.
  int WriteWhole(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) const;
  // 0 when `folder` exists and is a folder (a link to one counts); ENOTDIR or ENOENT when it is
  // not, or the errno of the look.
  int CheckFolder(const std::filesystem::path& folder) const;

 private:
  FileFaults faults_;
};

}  // namespace zn::platform
