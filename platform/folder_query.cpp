/*
 * Answers questions about names on disk, each with a fresh look, so an answer can be outdated by
 * the time it is used. Some look at the name itself (lstat), others at what a link leads to
 * (stat).
 */
#include "platform/folder_query.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace zn::platform {

bool EntryExists(const std::filesystem::path& path) {
  struct stat st {};
  // A link whose target is gone still counts: the name is taken.
  return ::lstat(path.c_str(), &st) == 0;
}

EntryKind KindOfEntry(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return EntryKind::kNone;
  if (S_ISREG(st.st_mode)) return EntryKind::kRegularFile;
  if (S_ISDIR(st.st_mode)) return EntryKind::kFolder;
  if (S_ISLNK(st.st_mode)) return EntryKind::kLink;
  if (S_ISFIFO(st.st_mode)) return EntryKind::kPipe;
  if (S_ISSOCK(st.st_mode)) return EntryKind::kSocket;
  // Character and block devices are what remains.
  return EntryKind::kDevice;
}

int FolderError(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

bool IsRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error ends the loop and keeps the names read so far, so a folder that cannot be opened
  // looks empty. The order is whatever the system gives.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

std::optional<std::filesystem::path> ProgramFolder() {
  std::error_code ec;
  // The link names the running executable, whatever the current folder or argv[0].
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return program.parent_path();
}

std::optional<WallTime> LastWriteLocalTime(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  std::tm local{};
  if (::localtime_r(&st.st_mtime, &local) == nullptr) return std::nullopt;
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return WallTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace zn::platform
