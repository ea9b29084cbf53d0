/*
 * Builds an ordered list of folders and searches it for a data file by name, so a copy in an
 * earlier folder hides a later one.
 */
#include "shell/data_folders.h"

#include "platform/folder_query.h"
#include "zn_build_info.h"

namespace zn::shell {

std::vector<std::filesystem::path> DataFileFolders() {
  std::vector<std::filesystem::path> folders{"."};
  // Without a known program folder, only the working and installed folders are searched.
  if (const auto exe = platform::ProgramFolder()) {
    folders.push_back(*exe);
    folders.push_back(*exe / "data");
    folders.push_back(*exe / ".." / "share" / "zn410");
  }
  folders.emplace_back(kDataInstallDir);
  return folders;
}

std::optional<std::filesystem::path> FindDataFile(std::string_view name) {
  for (const auto& folder : DataFileFolders()) {
    const auto candidate = folder / name;
    if (platform::IsRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace zn::shell
