/*
 * Lists a folder's entries, keeps those whose names stand for a data file and sorts them.
 */
#include "archive/folder_entries.h"

#include <algorithm>

#include "archive/archive_names.h"
#include "platform/folder_query.h"

namespace zn::archive {

std::vector<FolderEntry> DataFileEntries(const std::filesystem::path& folder) {
  std::vector<FolderEntry> entries;
  for (const std::string& entry : platform::FolderNames(folder)) {
    if (const auto name = DataFileNameOfEntry(entry)) entries.push_back({entry, *name});
  }
  // FolderNames is not relied on for an order. The comparison is by character code, so
  // "A776ABCD.123" comes before "a12345".
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.entry < b.entry; });
  return entries;
}

}  // namespace zn::archive
