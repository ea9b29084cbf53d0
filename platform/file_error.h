// The one mapping of the system's file errors: every file operation of the layer reports its
// failure as an errno value (0 for success) through FileFailure, so the same condition gives the
// same box wherever it happens (a SETUP save and an archive save on a read-only medium alike).
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>

namespace zn::platform {

// The error a file operation in `folder` reports for the system's `error`: a refusal by a
// read-only file system is EROFS, whichever of EROFS, EACCES or EPERM the system gave, so the user
// is told to unprotect the medium rather than that access was denied.
int FileFailure(int error, const std::filesystem::path& folder);

// The error for a name that is something other than a regular file (a pipe, a device, a socket);
// the layer gives EINVAL for nothing else. A folder is EISDIR.
inline constexpr int kNotARegularFile = EINVAL;

// The error for a name that is a symbolic link where a link is not followed (the file layer's
// Links::kRefuse): what O_NOFOLLOW gives for one.
inline constexpr int kNameIsALink = ELOOP;

// The folder a file lives in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);
// The system's text for an errno ("No space left on device"), "Not a regular file" for the
// refusal of a pipe or device under a file's name and "A link, not followed" for that of a link.
std::string ErrorText(int error);

}  // namespace zn::platform
