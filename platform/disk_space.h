// What the archive asks of the medium under a folder: its free space and whether it is
// a fixed disk (the backup procedure is offered only then).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace zn::platform {

// Free bytes for an unprivileged writer in the file system holding `folder` (statvfs on the
// folder itself), or nothing when the folder cannot be asked.
std::optional<std::uint64_t> DiskFreeBytes(const std::filesystem::path& folder);

// False when `folder` lives on a block device the system marks removable (a USB stick, a card, a
// diskette); true for everything else, network shares and memory file systems included.
bool IsFixedDisk(const std::filesystem::path& folder);

}  // namespace zn::platform
