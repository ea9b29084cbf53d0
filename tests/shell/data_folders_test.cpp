/*
 * Pins the order of the folders searched for data files and checks a lookup by bare file name. The
 * lookup test moves the process into a temporary folder, because "." is the first entry and means
 * whatever the working folder is at that moment.
 */
#include "shell/data_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/paths.h"
#include "zn_build_info.h"

namespace zn::shell {
namespace {

TEST(DataFilesTest, TheWorkingFolderComesFirstThenTheProgramThenTheInstall) {
  const auto folders = DataFileFolders();
  ASSERT_EQ(folders.size(), 5u);
  EXPECT_EQ(folders[0], ".");
  const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(folders[1], exe);
  EXPECT_EQ(folders[2], exe / "data");
  EXPECT_EQ(folders[3], exe / ".." / "share" / "zn410");  // installed under another prefix
  EXPECT_EQ(folders[4], kDataInstallDir);
}

TEST(DataFilesTest, AFileInTheWorkingFolderWins) {
  testing::TempDir dir;
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_FALSE(FindDataFile("ZN410-NO-SUCH.DAT").has_value());
  std::filesystem::create_directory("FOLDER.DAT");  // a folder of that name is no data file
  EXPECT_FALSE(FindDataFile("FOLDER.DAT").has_value());
  std::ofstream("ERRORS.DAT") << "local\n";
  const auto found = FindDataFile("ERRORS.DAT");
  // Put back before the assertions: a failed ASSERT returns at once and would leave later tests in
  // the temporary folder.
  std::filesystem::current_path(saved);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, std::filesystem::path(".") / "ERRORS.DAT");
}

}  // namespace
}  // namespace zn::shell
