/*
 * Looks up the file system under a folder: statvfs gives its free space, stat the device number
 * that leads to a sysfs flag.
 */
#include "platform/disk_space.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <string>

namespace zn::platform {
namespace {

// The "removable" flag of a block device in sysfs, looking at the whole disk for a partition.
std::optional<bool> RemovableFlag(const std::filesystem::path& device) {
  // The kernel follows the device symlink before `..`, so a partition reaches its parent disk;
  // normalising the path as text would break this.
  for (const auto& file : {device / "removable", device / ".." / "removable"}) {
    std::ifstream in(file);
    char flag = 0;
    if (in >> flag) return flag == '1';
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> DiskFreeBytes(const std::filesystem::path& folder) {
  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) != 0) return std::nullopt;
  // f_bavail counts units of f_frsize, not f_bsize.
  return static_cast<std::uint64_t>(vfs.f_bavail) * static_cast<std::uint64_t>(vfs.f_frsize);
}

bool IsFixedDisk(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return true;
  const std::filesystem::path device =
      "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
  // A device number without a sysfs entry yields no flag and counts as fixed.
  return !RemovableFlag(device).value_or(false);
}

}  // namespace zn::platform
