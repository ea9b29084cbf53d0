#include "platform/folder_query.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>

namespace zn::platform {

bool EntryExists(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

int FolderError(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

EntryType EntryTypeOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return EntryType::kMissing;
  if (S_ISREG(st.st_mode)) return EntryType::kRegular;
  if (S_ISLNK(st.st_mode)) return EntryType::kLink;
  if (S_ISDIR(st.st_mode)) return EntryType::kFolder;
  return EntryType::kOther;
}

std::optional<WallTime> LastWriteLocalTime(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  std::tm local{};
  if (::localtime_r(&st.st_mtime, &local) == nullptr) return std::nullopt;
  return WallTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace zn::platform
