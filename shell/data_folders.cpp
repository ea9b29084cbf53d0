/*
 * Builds an ordered list of folders and returns the first regular file of a given name along it.
 */
#include "shell/data_folders.h"


#include <system_error>

#include "zn_build_info.h"

namespace zn::shell {
namespace {

// Follows Linux's link to the running program; if that fails, the folders beside the executable
// are left out.
std::optional<std::filesystem::path> ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> DataFileFolders() {
  std::vector<std::filesystem::path> folders{"."};
  if (const auto exe = ExecutableFolder()) {
    folders.push_back(*exe);
    folders.push_back(*exe / "data");
    folders.push_back(*exe / ".." / "share" / "zn410");
  }
  folders.emplace_back(kDataInstallDir);
  return folders;
}

std::optional<std::filesystem::path> FindDataFile(std::string_view name) {
  for (const auto& folder : DataFileFolders()) {
    std::error_code ec;
    const auto candidate = folder / name;
    // With an error_code, a folder that can't be examined counts as a miss instead of throwing.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace zn::shell
