/*
 * Checks how folder text and file names become paths, on real files in a temporary folder. Folder
 * text loses its padding and trailing separators, lookups ignore letter case but prefer an exact
 * match, and a stored file name becomes a path when it passes the name pattern.
 */
#include "archive/archive_folder.h"

#include <gtest/gtest.h>

#include "archive/archive_names.h"

#include "archive/archive_test_files.h"
#include "support/paths.h"

namespace zn::archive {
namespace {

using zn::testing::TempDir;
using zn::testing::WriteBytes;

TEST(FolderTextTest, PathFieldsBecomePosixFolders) {
  const struct {
    std::string text;
    std::string folder;
  } cases[] = {
      {"ARCHIVE" + std::string(57, ' '), "ARCHIVE"},
      {"   ", ""},
      {"SHOP\\ARCHIVE\\", "SHOP/ARCHIVE"},  // a backslash typed by habit
      {"/srv/archive//", "/srv/archive"},
      {"/", "/"},
      {"\\", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderText(c.text), c.folder) << c.text;
  // Blank text trims to an empty folder, which FolderPath turns into the current directory.
  EXPECT_EQ(FolderPath("    "), std::filesystem::path("."));
}

TEST(FindInFolderTest, NamesAreFoundWhateverTheirCase) {
  TempDir dir;
  WriteBytes(dir / "zn410m.dbf", {1});
  WriteBytes(dir / "A123ABC4.567", {2});
  WriteBytes(dir / "a123abc4.567", {3});
  EXPECT_EQ(FindInFolder(dir.path(), "ZN410M.DBF"), dir / "zn410m.dbf");
  EXPECT_EQ(FindInFolder(dir.path(), "A123ABC4.567"), dir / "A123ABC4.567");  // exact first
  // Two files match apart from case and either may come back, so just the length is checked: 8 + 1
  // + 3 = 12.
  EXPECT_EQ(FindInFolder(dir.path(), "a123ABC4.567")->filename().string().size(), 12u);
  EXPECT_FALSE(FindInFolder(dir.path(), "A999.DAT"));
  EXPECT_EQ(PathInFolder(dir.path(), "B123ABC4.567"), dir / "B123ABC4.567");  // created upper
}

TEST(DataFilePathTest, RefusesNamesThatCouldLeaveTheFolder) {
  TempDir dir;
  const std::string folder = dir.path().string();
  EXPECT_EQ(DataFilePath(folder, "A123ABC4.567"), dir / "A123ABC4.567");
  // The padding goes from both parts, and the dot goes with an empty extension.
  EXPECT_EQ(DataFilePath(folder, "A12345  .   "), dir / "A12345");
  EXPECT_FALSE(DataFilePath(folder, "../x"));
  EXPECT_FALSE(DataFilePath(folder, "A/../../x.ab"));
  EXPECT_FALSE(DataFilePath(folder, kPlaceholderName));
}

}  // namespace
}  // namespace zn::archive
