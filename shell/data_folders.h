// Where the program's own data files (ERRORS.DAT, ZN410.HLP) are found: the working folder first,
// then beside the executable, then the installed data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace zn::shell {

std::vector<std::filesystem::path> DataFileFolders();
std::optional<std::filesystem::path> FindDataFile(std::string_view name);

}  // namespace zn::shell
