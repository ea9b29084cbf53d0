#include "archive/folder_entries.h"

#include <algorithm>
#include <system_error>

#include "archive/archive_names.h"

namespace zn::archive {

std::vector<FolderEntry> DataFileEntries(const std::filesystem::path& folder) {
  std::vector<FolderEntry> entries;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (const auto name = DataFileNameOfEntry(entry)) entries.push_back({entry, *name});
  }
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.entry < b.entry; });
  return entries;
}

}  // namespace zn::archive
