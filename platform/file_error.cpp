/*
 * Settles which errno a failed file operation reports and puts it into words.
 */
#include "platform/file_error.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

namespace zn::platform {

int FileFailure(int error, const std::filesystem::path& folder) {
  if (error != EACCES && error != EPERM) return error;
  struct statvfs vfs {};
  // Only a refusal is checked against the mount's flags; ENOSPC, say, returns unchanged. If
  // statvfs fails too, the first error stands.
  if (::statvfs(folder.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0) return EROFS;
  return error;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const auto folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string ErrorText(int error) {
  // Tested before strerror, whose text for EINVAL or ELOOP is more general.
  if (error == kNotARegularFile) return "Not a regular file";
  if (error == kNameIsALink) return "A link, not followed";
  return std::strerror(error);
}

}  // namespace zn::platform
