#include "platform/make_folder.h"

#include <sys/stat.h>

#include <cerrno>

namespace zn::platform {

int MakeFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return ENOENT;
  if (::mkdir(folder.c_str(), 0777) == 0) return 0;
  const int error = errno;
  if (error != EEXIST) return error;
  // A file or a dangling link under the name is not an existing folder: the caller must not tell
  // the user that the folder is there.
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? EEXIST : ENOTDIR;
}

}  // namespace zn::platform
