// Questions about folders and the names in them, answered without opening anything.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace zn::platform {

// Whether anything (a file, a folder, a dangling link) has the name.
bool EntryExists(const std::filesystem::path& path);

// What a name is, a link being itself rather than what it names.
enum class EntryKind { kNone, kRegularFile, kFolder, kLink, kPipe, kDevice, kSocket };
EntryKind KindOfEntry(const std::filesystem::path& path);
// 0 when `folder` exists and is a folder (a link to one counts); ENOTDIR or ENOENT when it is
// not, or the errno of the look.
int FolderError(const std::filesystem::path& folder);
// Whether `path` is a regular file (a link to one counts).
bool IsRegularFile(const std::filesystem::path& path);
// The names in `folder`, without "." and ".."; none when it cannot be read.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);
// The folder the running program was started from, when the system tells.
std::optional<std::filesystem::path> ProgramFolder();

// When a file (not a link) was last written, in local time; nothing when it cannot be asked.
std::optional<WallTime> LastWriteLocalTime(const std::filesystem::path& path);

}  // namespace zn::platform
