// The entries of an archive folder that are data files by their names, as the check and the
// rebuild look for them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zn::archive {

struct FolderEntry {
  std::string entry;           // the name in the folder ("A776ABCD.123", "a12345")
  std::string data_file_name;  // the data-file name it stands for ("A776ABCD.123", "A12345  .   ")
};

// The folder's entries of the data-file form (DataFileNameOfEntry), sorted by name. Previous
// versions ("B" names), the index and everything else are left out.
std::vector<FolderEntry> DataFileEntries(const std::filesystem::path& folder);

}  // namespace zn::archive
