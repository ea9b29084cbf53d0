#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/whole_file.h"

namespace zn::platform {
namespace {

// Locks the whole file, waiting for it. Open-file-description locks belong to this descriptor
// alone; where the system lacks them, the classic process locks do the same job here. A file
// system that keeps no locks at all (some network mounts) is used unlocked rather than not at all,
// and `unlocked` says so.
int LockWhole(int fd, LockKind kind, bool& unlocked) {
  struct flock lock {};
  lock.l_type = kind == LockKind::kShared ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;
  for (int command : {F_OFD_SETLKW, F_SETLKW}) {
    int result;
    do {
      result = ::fcntl(fd, command, &lock);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return 0;
    if (errno == ENOLCK || errno == EOPNOTSUPP) {
      unlocked = true;
      return 0;
    }
    if (errno != EINVAL) return errno;
  }
  return EINVAL;
}

}  // namespace

LockedFile::LockedFile(const std::filesystem::path& path, LockKind kind, const FileFaults* faults) {
  if ((error_ = InjectedFault(faults, FileStep::kLock, path)) != 0) return;
  bool replaced = true;
  while (replaced) {
    replaced = false;
    error_ = TryOnce(path, kind, faults, replaced);
  }
}

int LockedFile::TryOnce(const std::filesystem::path& path, LockKind kind, const FileFaults* faults,
                        bool& replaced) {
  OpenedFile opened = OpenRegularFile(path, kind == LockKind::kExclusive, Links::kRefuse);
  if (opened.error != 0) return opened.error;
  fd_ = std::move(opened.fd);
  unlocked_ = faults != nullptr && faults->no_locks && faults->no_locks(path);
  if (const int error = unlocked_ ? 0 : LockWhole(fd_.get(), kind, unlocked_)) {
    fd_.Reset();
    return error;
  }
  struct stat held {};
  struct stat named {};
  if (::fstat(fd_.get(), &held) != 0) return errno;
  // The name itself, not what a link put there meanwhile would reach: a link is a replacement too,
  // and the next open refuses it.
  if (::lstat(path.c_str(), &named) != 0 || named.st_ino != held.st_ino ||
      named.st_dev != held.st_dev) {
    fd_.Reset();
    replaced = true;  // another program renamed a new file over this one while we waited
    return 0;
  }
  size_ = static_cast<std::uint64_t>(held.st_size);
  mode_ = held.st_mode & 07777;
  return 0;
}

int LockedFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  return ReadFileAt(fd_.get(), offset, out);
}

}  // namespace zn::platform
