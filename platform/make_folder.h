// Making a new folder, as MKDIR made a directory: one level, never over something already there.
#pragma once

#include <filesystem>

namespace zn::platform {

// Creates the folder `folder` (its parent must exist) with the permissions of a new folder under
// the umask. 0 when created; EEXIST when a folder of that name is there already; ENOTDIR when
// something that is not a folder has the name; otherwise the errno of the failure (EACCES,
// ENOENT, EROFS...).
int MakeFolder(const std::filesystem::path& folder);

}  // namespace zn::platform
