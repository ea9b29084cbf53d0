#include "platform/previous_version.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/temporary_files.h"

namespace zn::platform {
namespace {

constexpr int kNameTries = 16;

struct Entry {
  int error = 0;
  dev_t device = 0;
  ino_t inode = 0;
};

Entry Look(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {errno};
  return {0, st.st_dev, st.st_ino};
}

// A fresh temporary name in `folder` that nothing holds yet (link() makes the file itself).
std::filesystem::path LinkName(const std::filesystem::path& folder) {
  static constexpr std::string_view kChars =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::string name = TemporaryPattern(folder);
  std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
  for (auto it = name.rbegin(); it != name.rend() && *it == 'X'; ++it) *it = kChars[pick(random)];
  return name;
}

// Link errors that mean the file system keeps no hard links, rather than a failure.
bool NoHardLinks(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

enum class LinkOutcome { kLinked, kNoLinks, kFailed };

// A second name for `current` in its folder; `error` holds the failure.
LinkOutcome LinkUnderTemporaryName(const std::filesystem::path& current,
                                   std::filesystem::path& temp, int& error,
                                   const FileFaults* faults) {
  const auto folder = FolderOf(current);
  if ((error = InjectedFault(faults, FileStep::kLink, current)) != 0) {
    return NoHardLinks(error) ? LinkOutcome::kNoLinks : LinkOutcome::kFailed;
  }
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    temp = LinkName(folder);
    if (::link(current.c_str(), temp.c_str()) == 0) return LinkOutcome::kLinked;
    error = errno;
    if (error == EEXIST) continue;
    if (FileFailure(error, folder) == EROFS) {
      error = EROFS;
      return LinkOutcome::kFailed;
    }
    return NoHardLinks(error) ? LinkOutcome::kNoLinks : LinkOutcome::kFailed;
  }
  return LinkOutcome::kFailed;
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to,
           const FileFaults* faults) {
  if (const int injected = InjectedFault(faults, FileStep::kKeep, to)) return injected;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : FileFailure(errno, FolderOf(to));
}

// Without hard links: the old file moves to the previous name, then the new one takes its place;
// when that fails, the old file is moved back.
KeptCommit CommitByRenames(AtomicFile& replacement, const std::filesystem::path& previous) {
  const auto& current = replacement.target();
  if (const int error = Rename(current, previous, replacement.faults())) return {error, true};
  const int error = replacement.Commit();
  if (error != 0) ::rename(previous.c_str(), current.c_str());
  return {error, false};
}

}  // namespace

KeptCommit CommitKeepingPrevious(AtomicFile& replacement, const std::filesystem::path& previous) {
  const auto& current = replacement.target();
  const FileFaults* faults = replacement.faults();
  if (const int error = replacement.Flush()) return {error, false};
  const Entry old = Look(current);
  if (old.error == ENOENT) return {replacement.Commit(), false};  // a first save
  if (old.error != 0) return {old.error, true};
  const Entry kept = Look(previous);
  // A crash after the previous version was linked leaves it one file with the current one.
  const bool already_kept = kept.error == 0 && kept.device == old.device && kept.inode == old.inode;
  if (!already_kept) {
    std::filesystem::path temp;
    int error = 0;
    switch (LinkUnderTemporaryName(current, temp, error, faults)) {
      case LinkOutcome::kNoLinks:
        return CommitByRenames(replacement, previous);
      case LinkOutcome::kFailed:
        return {error, true};
      case LinkOutcome::kLinked:
        break;
    }
    error = Rename(temp, previous, faults);
    ::unlink(temp.c_str());  // gone after a rename, unless the names were one file already
    if (error != 0) return {error, true};
  }
  return {replacement.Commit(), false};
}

}  // namespace zn::platform
