// zn410-codeplug index FOLDER: an archive folder ready for its first save, made by the archive's
// own code: the folder (and those above it) when missing, and an empty index in it.
#pragma once

#include <string>

namespace zn::codeplug_tool {

// Exit status 0 when the folder holds a new empty index; 1, with the reason on standard error,
// when the folder cannot be made or an index is there already (an old one is never replaced).
int MakeArchiveFolder(const std::string& folder);

}  // namespace zn::codeplug_tool
