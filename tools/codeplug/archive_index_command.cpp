/*
 * Makes the folder first and then has the archive's index code create its file inside; either
 * failure ends the run with status 1, so the success line appears only after both steps.
 */
#include "tools/codeplug/archive_index_command.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "archive/archive_folder.h"
#include "archive/archive_index.h"

namespace zn::codeplug_tool {

int MakeArchiveFolder(const std::string& folder) {
  const std::filesystem::path path = archive::FolderPath(folder);
  std::error_code ec;
  // The return value is also false for a folder that already exists, so only ec tells a failure.
  std::filesystem::create_directories(path, ec);
  if (ec) {
    std::cerr << "zn410-codeplug: cannot make the folder " << folder << ": " << ec.message()
              << "\n";
    return 1;
  }
  archive::ArchiveIndex index;
  const std::filesystem::path file = archive::PathInFolder(path, archive::kIndexFileName);
  const archive::IndexCreate create = index.CreateIndexFile(file);
  if (create.result != 0) {
    std::cerr << "zn410-codeplug: " << file.string() << ": " << create.diagnostic << "\n";
    return 1;
  }
  std::cout << "Made " << file.string() << ": an empty archive index\n";
  return 0;
}

}  // namespace zn::codeplug_tool
