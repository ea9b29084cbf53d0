/*
 * Compares paths by device and inode together, since an inode number is unique only within one
 * file system.
 */
#include "platform/folder_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/unique_fd.h"

namespace zn::platform {

std::optional<FolderIdentity> IdentityOfFolder(const std::filesystem::path& folder) {
  // Opened, not looked up by name, so the identity is that of the folder actually reached.
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return std::nullopt;
  return FolderIdentity{st.st_dev, st.st_ino};
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  const auto first = IdentityOfFolder(a);
  // Without the test of `first`, two folders that cannot be opened would compare equal, both being
  // nullopt.
  return first && first == IdentityOfFolder(b);
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  // stat opens nothing, so files the user may not read can still be compared, and a pipe cannot
  // block.
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace zn::platform
