#include "archive/data_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include <gtest/gtest.h>

#include "archive/archive_test_files.h"
#include "platform/file_error.h"
#include "support/mount_namespace.h"
#include "support/paths.h"

namespace zn::archive {
namespace {

using zn::testing::Bytes;
using zn::testing::FolderNames;
using zn::testing::ReadBytes;
using zn::testing::TempDir;
using zn::testing::WriteBytes;

constexpr std::string_view kName = "A123ABC4.567";

Bytes Image(int mark) {
  return zn::testing::MarkedImage(mark);
}

class DataFilesTest : public ::testing::Test {
 protected:
  std::string Folder() const { return dir.path().string(); }
  TempDir dir;
};

TEST_F(DataFilesTest, ThreeSavesKeepTheLatestAndTheOneBefore) {
  for (std::uint8_t save = 1; save <= 3; ++save) {
    // The fill byte is the number of the save: after the third, A holds 3, B holds 2, and image 1
    // is gone.
    ASSERT_EQ(WriteDataFile(Folder(), kName, Image(save), true), 0);
  }
  EXPECT_EQ(ReadBytes(dir / "A123ABC4.567"), Image(3));
  EXPECT_EQ(ReadBytes(dir / "B123ABC4.567"), Image(2));
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"A123ABC4.567", "B123ABC4.567"}));
}

TEST_F(DataFilesTest, TheBackupFolderKeepsNoPreviousVersion) {
  ASSERT_EQ(WriteDataFile(Folder(), kName, Image(1), false), 0);
  ASSERT_EQ(WriteDataFile(Folder(), kName, Image(2), false), 0);
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"A123ABC4.567"});
  EXPECT_EQ(ReadBytes(dir / "A123ABC4.567"), Image(2));
}

TEST_F(DataFilesTest, LowerCaseFilesFromFatMediaAreReplacedInPlace) {
  // The files are found whatever the case of their names and keep their spelling. On a
  // case-sensitive system a save under the upper-case name would otherwise add a second pair
  // beside the old one.
  WriteBytes(dir / "a123abc4.567", Image(1));
  WriteBytes(dir / "b123abc4.567", Image(0));
  ASSERT_EQ(WriteDataFile(Folder(), kName, Image(2), true), 0);
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"a123abc4.567", "b123abc4.567"}));
  EXPECT_EQ(ReadBytes(dir / "a123abc4.567"), Image(2));
  EXPECT_EQ(ReadBytes(dir / "b123abc4.567"), Image(1));
  EXPECT_EQ(ReadDataFile(Folder(), kName).bytes, Image(2));
}

// Every step of a save can fail; the old image and its previous version are then kept as they
// were, and no temporary file is left behind.
TEST_F(DataFilesTest, AFailedWriteKeepsTheOldFiles) {
  ASSERT_EQ(WriteDataFile(Folder(), kName, Image(1), true), 0);
  ASSERT_EQ(WriteDataFile(Folder(), kName, Image(2), true), 0);
  // kRename has to stay last. Its round leaves image 2 in the B file too, so a step tried after it
  // would no longer find image 1 there as expected.
  for (FileStep step : {FileStep::kCreate, FileStep::kWrite, FileStep::kSync, FileStep::kRename}) {
    FileFaults faults{[step](FileStep s, const std::filesystem::path& p) {
      // Just the steps on the A file fail; the same steps on the B file go through, so the error
      // can be pinned to the new image.
      return s == step && p.filename() == "A123ABC4.567" ? ENOSPC : 0;
    }};
    EXPECT_EQ(WriteDataFile(Folder(), kName, Image(3), true, &faults), ENOSPC);
    EXPECT_EQ(ReadBytes(dir / "A123ABC4.567"), Image(2));
    // A failure of the last rename comes after the previous version was kept.
    const Bytes previous = step == FileStep::kRename ? Image(2) : Image(1);
    EXPECT_EQ(ReadBytes(dir / "B123ABC4.567"), previous);
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"A123ABC4.567", "B123ABC4.567"}));
  }
}

// By length, then by content: a whole image is read only when it decodes as a codeplug.
TEST_F(DataFilesTest, ReadsAreRefusedOrMarkedByLengthAndContent) {
  const Bytes image = Image(1);
  const struct {
    std::size_t size;
    bool codeplug;  // the first 2,560 bytes are a codeplug image (0x5A everywhere else)
    int result;
  } cases[] = {
      {2560, true, kDataFileRead},
      {2561, true, kDataFileRead},
      {2562, true, kDataFileRead},
      {2563, true, kDataFileTooLong},
      {1 << 20, true, kDataFileTooLong},
      {300, true, kDataFileShort},
      {0, true, kDataFileShort},
      {2560, false, kDataFileNotACodeplug},
      {2562, false, kDataFileNotACodeplug},
  };
  for (const auto& c : cases) {
    Bytes bytes(c.size, 0x5A);
    if (c.codeplug) std::copy_n(image.begin(), std::min(bytes.size(), image.size()), bytes.begin());
    WriteBytes(dir / "A123ABC4.567", bytes);
    const DataFileContent content = ReadDataFile(Folder(), kName);
    EXPECT_EQ(content.result, c.result) << c.size << " " << c.codeplug;
    EXPECT_EQ(content.size, c.size);
    EXPECT_EQ(content.bytes.size(), c.result == kDataFileTooLong ? 0 : c.size);
  }
}

// A data file name is the folder's own file: a link under it is not followed, however good the
// file it names, and no copy is made of it.
TEST_F(DataFilesTest, ALinkUnderADataFileNameIsRefused) {
  TempDir outside;
  WriteBytes(outside / "radio.dat", Image(3));
  std::filesystem::create_symlink(outside / "radio.dat", dir / "A123ABC4.567");
  const DataFileContent content = ReadDataFile(Folder(), kName);
  EXPECT_EQ(content.result, kDataFileNotOpened);
  EXPECT_EQ(content.error, platform::kNameIsALink);
  EXPECT_TRUE(content.bytes.empty());
  TempDir backup;
  EXPECT_EQ(CopyDataFile(kName, Folder(), backup.path().string()), 1);
  EXPECT_TRUE(FolderNames(backup.path()).empty());
}

TEST_F(DataFilesTest, MissingFilesAndRefusedNames) {
  const DataFileContent missing = ReadDataFile(Folder(), kName);
  EXPECT_EQ(missing.result, kDataFileNotOpened);
  EXPECT_EQ(missing.error, ENOENT);
  // A real file waits at the place the name points to, so the refusal must come from the name and
  // not from a missing file.
  WriteBytes(dir.path().parent_path() / "x", Image(7));
  EXPECT_EQ(ReadDataFile(Folder(), "../x").result, kDataFileNameRefused);
  EXPECT_EQ(WriteDataFile(Folder(), "A/../../x.ab", Image(1), true), EINVAL);
  // The padding blanks of the name are dropped on disk, so the padded name finds the directory
  // A999.DAT and the read fails with EISDIR instead of ENOENT.
  std::filesystem::create_directory(dir / "A999.DAT");
  EXPECT_EQ(ReadDataFile(Folder(), "A999    .DAT").error, EISDIR);
  // This file lies beside the scratch folder, not in it, so it is removed by hand.
  std::filesystem::remove(dir.path().parent_path() / "x");
}

TEST_F(DataFilesTest, APipeUnderADataFileNameDoesNotHangTheRead) {
  // Opening a pipe for reading normally waits for a writer, and none comes here. The read has to
  // notice that this is no regular file and give EINVAL.
  ASSERT_EQ(::mkfifo((dir / "A123ABC4.567").c_str(), 0600), 0);
  const DataFileContent content = ReadDataFile(Folder(), kName);
  EXPECT_EQ(content.result, kDataFileNotOpened);
  EXPECT_EQ(content.error, EINVAL);
}

TEST_F(DataFilesTest, SizeDeleteAndCopyWorkOnTheAFile) {
  TempDir backup;
  const std::string other = backup.path().string();
  EXPECT_EQ(DataFileSize(Folder(), "B123ABC4.567"), -1);
  WriteBytes(dir / "A123ABC4.567", Image(4));
  EXPECT_EQ(DataFileSize(Folder(), "B123ABC4.567"), 2560);  // the first letter is forced to "A"
  WriteBytes(backup / "A123ABC4.567", Image(9));
  EXPECT_EQ(CopyDataFile(kName, Folder(), other), 0);
  EXPECT_EQ(ReadBytes(backup / "A123ABC4.567"), Image(4));
  // The result tells which side failed: 1 for the source, 2 for the target.
  EXPECT_EQ(CopyDataFile("A999.....999", Folder(), other), 1);
  EXPECT_EQ(CopyDataFile(kName, Folder(), (backup / "nowhere").string()), 2);
  EXPECT_EQ(DeleteDataFile(Folder(), kName), 0);
  EXPECT_EQ(DataFileSize(Folder(), kName), -1);
  EXPECT_EQ(DeleteDataFile(Folder(), kName), ENOENT);
  EXPECT_EQ(DeleteDataFile(Folder(), "../x"), EINVAL);
}

}  // namespace
}  // namespace zn::archive

namespace zn::archive {
namespace {

// The exit statuses of the child that runs the save on the small tmpfs.
enum NearlyFullResult {
  kSavedAndKept = 0,
  // The values after this one count up from 11 to 16, so a failed run prints a number that names
  // the broken step.
  kNotFilled = 10,
  kSaveFailed,
  kNewImageMissing,
  kPreviousLost,
  kNotRefused,
  kOldImageTouched,
  kTemporaryLeft,
};

int SaveOnNearlyFullDisk(const std::filesystem::path& folder) {
  const std::string text = folder.string();
  if (WriteDataFile(text, kName, Image(1), true) != 0) return kNotFilled;
  if (WriteDataFile(text, kName, Image(2), true) != 0) return kNotFilled;
  if (!zn::testing::FillTo(folder, 1)) return kNotFilled;
  // One block: enough for the new image, none for a copy of the old one.
  if (WriteDataFile(text, kName, Image(3), true) != 0) return kSaveFailed;
  if (ReadBytes(folder / "A123ABC4.567") != Image(3)) return kNewImageMissing;
  if (ReadBytes(folder / "B123ABC4.567") != Image(2)) return kPreviousLost;
  // No block at all: the save is refused and the old image stays as it was.
  if (!zn::testing::FillTo(folder, 0)) return kNotFilled;
  if (WriteDataFile(text, kName, Image(4), true) == 0) return kNotRefused;
  if (ReadBytes(folder / "A123ABC4.567") != Image(3)) return kOldImageTouched;
  if (ReadBytes(folder / "B123ABC4.567") != Image(2)) return kPreviousLost;
  if (FolderNames(folder).size() != 3) return kTemporaryLeft;
  return kSavedAndKept;
}

TEST_F(DataFilesTest, ANearlyFullDiskKeepsThePreviousVersionOrRefusesTheSave) {
  const auto folder = dir / "small";
  std::filesystem::create_directory(folder);
  const int result = zn::testing::RunWithTmpfs(folder, 0, "size=64k",
                                               [&] { return SaveOnNearlyFullDisk(folder); });
  // Where the system forbids such a mount the test is skipped, as there is no small disk to try.
  if (result == zn::testing::kNoMount) GTEST_SKIP() << "no tmpfs mount in a private namespace";
  EXPECT_EQ(result, kSavedAndKept);
}

}  // namespace
}  // namespace zn::archive
