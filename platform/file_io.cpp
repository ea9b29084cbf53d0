#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/unique_fd.h"

namespace zn::platform {
namespace {

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return 0;
}

int ReadUpTo(int fd, std::vector<std::uint8_t>& bytes, std::size_t limit) {
  bytes.resize(limit);
  std::size_t have = 0;
  while (have < limit) {
    const ssize_t n = ::read(fd, bytes.data() + have, limit - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      bytes.clear();
      return errno;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  return 0;
}

// A refusal to create a file in a folder of a read-only mount is reported as the read-only
// medium it is, so the user is told to unprotect it rather than that access was denied.
int ReadOnlyAware(int error, const std::filesystem::path& folder) {
  if (error != EACCES && error != EPERM) return error;
  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0) return EROFS;
  return error;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Flushes a folder's entries after a rename in it. Some file systems cannot flush folders; the
// rename has happened either way, so errors are not reported.
void SyncFolder(const std::filesystem::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const auto folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string ErrorText(int error) {
  return std::strerror(error);
}

ReadResult FileIo::ReadPrefix(const std::filesystem::path& file, std::size_t limit) const {
  ReadResult result;
  if ((result.error = Fault(FileStep::kRead, file)) != 0) return result;
  // Non-blocking, so that a pipe or device planted under the name cannot hang the open.
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    result.error = errno;
    return result;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    result.error = errno;
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return result;
  }
  result.error = ReadUpTo(fd.get(), result.bytes, limit);
  return result;
}

int FileIo::CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temp,
                            int& fd) const {
  const auto folder = FolderOf(file);
  if (const int injected = Fault(FileStep::kCreate, file)) return injected;
  std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return ReadOnlyAware(errno, folder);
  temp = pattern;
  ::fchmod(fd, NewFileMode());  // mkostemp makes it private; the finished file is an ordinary one
  return 0;
}

int FileIo::WriteAndFlush(int fd, const std::filesystem::path& file,
                          std::span<const std::uint8_t> bytes) const {
  int error = Fault(FileStep::kWrite, file);
  if (error == 0) error = WriteAll(fd, bytes);
  if (error == 0) error = Fault(FileStep::kSync, file);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;  // a network file system reports late
  return error;
}

int FileIo::WriteWhole(const std::filesystem::path& file,
                       std::span<const std::uint8_t> bytes) const {
  std::filesystem::path temp;
  int fd = -1;
  if (const int error = CreateTemporary(file, temp, fd)) return error;
  int error = WriteAndFlush(fd, file, bytes);
  if (error == 0) error = Fault(FileStep::kRename, file);
  if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  SyncFolder(FolderOf(file));
  return 0;
}

int FileIo::CheckFolder(const std::filesystem::path& folder) const {
  if (const int injected = Fault(FileStep::kLook, folder)) return injected;
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

}  // namespace zn::platform
