// A printer file: each job is appended whole or not at all, so an interrupted or failed job never
// leaves half a report behind for the next one to follow.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/printer_backends.h"
#include "platform/unique_fd.h"

namespace zn::platform {
namespace {

constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY;

int WriteAllOf(int fd, std::span<const std::uint8_t> job) {
  while (!job.empty()) {
    const ssize_t n = ::write(fd, job.data(), job.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    job = job.subspan(static_cast<std::size_t>(n));
  }
  return 0;
}

std::string FolderOfFile(const std::string& path) {
  const auto folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

}  // namespace

int FileReady(const std::string& path) {
  if (::access(path.c_str(), F_OK) != 0) {
    // Not there yet: the job will create it, so the folder must take a new file.
    return ::access(FolderOfFile(path).c_str(), W_OK | X_OK) == 0 ? 0 : errno;
  }
  UniqueFd fd(::open(path.c_str(), kAppendFlags));
  return fd.valid() ? 0 : errno;
}

int AppendToFile(const std::string& path, std::span<const std::uint8_t> job) {
  UniqueFd fd(::open(path.c_str(), kAppendFlags | O_CREAT, 0666));
  if (!fd.valid()) return errno;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return errno;
  int error = WriteAllOf(fd.get(), job);
  if (error == 0 && ::fsync(fd.get()) != 0 && errno != EINVAL) error = errno;
  // On failure the file is cut back to what it held before the job.
  if (error != 0 && ::ftruncate(fd.get(), st.st_size) != 0) return error;
  if (::close(fd.Release()) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace zn::platform
