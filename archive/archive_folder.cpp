/*
 * Turns path texts from settings and names from index records into paths on disk. A folder text is
 * cleaned by FolderText, then a name is looked up by its exact spelling and only after that
 * ignoring ASCII letter case, so archives also work on file systems that tell the cases apart.
 * Data-file names must pass the pattern test before they are joined to a folder.
 */
#include "archive/archive_folder.h"

#include <algorithm>

#include "archive/archive_names.h"
#include "platform/folder_query.h"

namespace zn::archive {
namespace {

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

}  // namespace

std::string FolderText(std::string_view path_text) {
  std::string text(path_text);
  text.erase(text.find_last_not_of(' ') + 1);
  std::replace(text.begin(), text.end(), '\\', '/');
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::filesystem::path FolderPath(std::string_view path_text) {
  const std::string text = FolderText(path_text);
  return text.empty() ? std::filesystem::path(".") : std::filesystem::path(text);
}

std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder,
                                                  std::string_view name) {
  const std::filesystem::path exact = folder / std::string(name);
  // The exact name wins even when another entry differs from it only in case, and saves listing
  // the folder.
  if (platform::EntryExists(exact)) return exact;
  for (const std::string& entry : platform::FolderNames(folder)) {
    if (SameIgnoringCase(entry, name)) return folder / entry;
  }
  return std::nullopt;
}

std::filesystem::path PathInFolder(const std::filesystem::path& folder, std::string_view name) {
  if (auto found = FindInFolder(folder, name)) return *found;
  return folder / std::string(name);
}

std::optional<std::filesystem::path> DataFilePath(std::string_view folder_text,
                                                  std::string_view name) {
  if (!IsDataFileName(name)) return std::nullopt;
  return PathInFolder(FolderPath(folder_text), DiskName(name));
}

std::optional<std::filesystem::path> PreviousVersionPath(std::string_view folder_text,
                                                         std::string_view name) {
  if (!IsDataFileName(name)) return std::nullopt;
  return PathInFolder(FolderPath(folder_text), DiskName(PreviousVersionName(name)));
}

}  // namespace zn::archive
