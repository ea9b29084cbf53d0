/*
 * Mounts a tmpfs in a mount namespace of its own, runs a test body over it in a forked child, and
 * can fill it to an exact number of free blocks.
 */
#include "support/mount_namespace.h"

#include <sys/statvfs.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace zn::testing {

bool MountTmpfsInPrivateNamespace(const std::filesystem::path& folder, unsigned long flags,
                                  const std::string& options) {
  if (::unshare(CLONE_NEWNS) != 0) {
    // Read before unshare: in the new user namespace, unmapped ids would read as the overflow id.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // Without privilege, the kernel refuses gid_map until setgroups is denied.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  // Stops the mount below from propagating back to the parent namespace.
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const char* data = options.empty() ? nullptr : options.c_str();
  return ::mount("tmpfs", folder.c_str(), "tmpfs", flags, data) == 0;
}

int RunWithTmpfs(const std::filesystem::path& folder, unsigned long flags,
                 const std::string& options, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return kNoMount;
  if (child == 0) {
    if (!MountTmpfsInPrivateNamespace(folder, flags, options)) ::_exit(kNoMount);
    ::_exit(body());
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  // A child ended by a signal has no exit status and counts as 128.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

bool FillTo(const std::filesystem::path& folder, std::uint64_t free_blocks) {
  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) != 0) return false;
  const std::size_t block = vfs.f_frsize;
  const std::string chunk(block, 'F');
  {
    std::ofstream filler(folder / "filler", std::ios::binary);
    // Flushing each block makes a full disk end the loop.
    while (filler.write(chunk.data(), static_cast<std::streamsize>(block)) && filler.flush()) {
    }
  }
  // Drops a partly written last block, so the cut below frees whole blocks.
  const auto full = std::filesystem::file_size(folder / "filler") / block * block;
  std::filesystem::resize_file(folder / "filler", full - free_blocks * block);
  return ::statvfs(folder.c_str(), &vfs) == 0 && vfs.f_bavail == free_blocks;
}

}  // namespace zn::testing
