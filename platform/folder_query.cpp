/*
 * Each answer comes from one stat call, so no descriptor needs closing.
 */
#include "platform/folder_query.h"

#include <sys/stat.h>

#include <cerrno>

namespace zn::platform {

bool EntryExists(const std::filesystem::path& path) {
  struct stat st {};
  // Any lstat failure, not just ENOENT, gives false.
  return ::lstat(path.c_str(), &st) == 0;
}

int FolderError(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

}  // namespace zn::platform
