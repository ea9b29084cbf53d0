// The temporary files of whole-or-nothing writes: each is named for its owner, host and process
// (".zn410-1234@bench-7-Ab3xYz"), so that the leftovers of a killed write can be told from the
// files of a write still under way, on this computer or on another one sharing the folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_faults.h"

namespace zn::platform {

// The mkstemp pattern of a new temporary file in `folder`: owner prefix, then "XXXXXX".
std::string TemporaryPattern(const std::filesystem::path& folder);

struct TemporaryOwner {
  long pid = 0;      // 0 for a name of the older form, which names no owner
  std::string host;  // empty with pid 0
  friend bool operator==(const TemporaryOwner&, const TemporaryOwner&) = default;
};

// The owner a file name names, or nothing when it is not a temporary file of this program.
std::optional<TemporaryOwner> TemporaryOwnerOf(std::string_view name);

// This computer's name as temporary file names carry it.
std::string TemporaryHost();

// Temporary files older than this are left over whoever made them.
inline constexpr std::chrono::hours kTemporaryMaxAge{24};

// The temporary files of `folder` that no write can still need: those of this host whose process
// is gone, and any older than a day.
std::vector<std::filesystem::path> StaleTemporaries(const std::filesystem::path& folder);

// Removes the stale temporary files of `folder`. Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& folder, const FileFaults* faults = nullptr);

}  // namespace zn::platform
