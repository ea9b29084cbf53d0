// Archive folders as the configuration names them, and finding a file in one whatever the letter
// case of its name (archives copied from FAT media often arrive in lower case).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zn::archive {

// The path text of a setting or a path field: trailing blanks dropped, a "\" typed by habit read
// as "/", and a trailing "/" dropped unless the path is the root. Empty means the working folder.
std::string FolderText(std::string_view path_text);

// The folder a path text names ("." for an empty text).
std::filesystem::path FolderPath(std::string_view path_text);

// The file `name` in `folder`: the entry of that exact name when there is one, else the first
// entry whose name matches it ignoring ASCII letter case, else nothing.
std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder,
                                                  std::string_view name);

// The existing entry (as FindInFolder finds it), or `folder` / `name` for a file to be created.
std::filesystem::path PathInFolder(const std::filesystem::path& folder, std::string_view name);

// The path of the data file `name` (a name of the data-file pattern, stored as its DOS entry
// name), or nothing for a name that does not match the pattern and so must not become a path.
std::optional<std::filesystem::path> DataFilePath(std::string_view folder_text,
                                                  std::string_view name);
// The path of the previous version ("B" name) of the data file `name`, under the same check.
std::optional<std::filesystem::path> PreviousVersionPath(std::string_view folder_text,
                                                         std::string_view name);

}  // namespace zn::archive
