// Which folder or file on disk a path names: two texts ("ARCHIVE", "./ARCHIVE/", a link to it)
// name one folder when the opened folders have the same device and inode, whatever their
// spelling; two file names (a link, a second hard link) are one file the same way.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace zn::platform {

struct FolderIdentity {
  dev_t device = 0;
  ino_t inode = 0;

  bool operator==(const FolderIdentity&) const = default;
};

// The identity of the folder `folder` names (links followed), or nothing when it cannot be
// opened as a folder.
std::optional<FolderIdentity> IdentityOfFolder(const std::filesystem::path& folder);

// True when both paths open, as folders, the same folder on disk.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// True when both names reach one file on disk (links followed); false when either reaches none.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace zn::platform
