// The program's files: reads of small files, whole-or-nothing writes and the folder check, each
// reporting the system's errno (0 for success) so callers can tell a full disk from a missing one.
// A fault hook lets tests make any step fail as the system would (EROFS, ENOSPC, EIO...).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zn::platform {

enum class FileStep {
  kRead,    // opening or reading a file
  kCreate,  // creating the temporary file of a write
  kWrite,   // writing the bytes into it
  kSync,    // flushing it to the medium
  kRename,  // putting it in place of the old file
  kLook,    // looking at a folder
};

// Asked before each step with the file it is for: 0 lets the step run, an errno makes it fail.
using FileFaultHook = std::function<int(FileStep step, const std::filesystem::path& path)>;

struct ReadResult {
  int error = 0;                    // errno of the open or read; 0 when read
  std::vector<std::uint8_t> bytes;  // what was read; empty on error
};

class FileIo {
 public:
  // Tests only: every following step asks `hook` first. An empty hook removes it.
  void SetFaultHook(FileFaultHook hook) { hook_ = std::move(hook); }

  // The first `limit` bytes of a regular file (all of it when shorter). Something else under the
  // name (a folder, a pipe, a device) is refused as EISDIR or EINVAL without blocking on it.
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
  int Fault(FileStep step, const std::filesystem::path& path) const {
    return hook_ ? hook_(step, path) : 0;
  }
  int CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temp,
                      int& fd) const;
  int WriteAndFlush(int fd, const std::filesystem::path& file,
                    std::span<const std::uint8_t> bytes) const;

  FileFaultHook hook_;
};

// The folder a file lives in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);
// The system's text for an errno ("No space left on device").
std::string ErrorText(int error);

}  // namespace zn::platform
