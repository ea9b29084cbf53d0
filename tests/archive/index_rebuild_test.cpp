// The archive rebuild: an index made again from the data files, keeping what the old index still
// tells, whole or not at all, and one the program and the check then take as their own.
#include "archive/index_rebuild.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/archive_check.h"
#include "archive/archive_index.h"
#include "archive/archive_names.h"
#include "archive/archive_test_files.h"
#include "archive/radio_archive.h"
#include "support/paths.h"

namespace zn::archive {
namespace {

using zn::testing::Bytes;
using zn::testing::NumberedSerial;
using zn::testing::ReadBytes;
using zn::testing::TempDir;
using zn::testing::WriteBytes;

class IndexRebuildTest : public ::testing::Test {
 protected:
  IndexRebuildTest() {
    EXPECT_EQ(ArchiveIndex().CreateIndexFile(Index()).result, 0);
    // Saved out of the order of their names, so the old index's order can be seen kept.
    for (int n : {3, 1, 2}) Save(n, "03-1" + std::to_string(n) + "-2027");
  }

  void Save(int n, const std::string& date) {
    codeplug::CodeplugImage image = testing::SampleCodeplug(NumberedSerial(n));
    const ArchiveSave save =
        SaveToArchiveFolder(Folder(), image, date, "CUSTOMER " + std::to_string(n));
    EXPECT_EQ(save.refusal, "");
  }

  std::string Folder() const { return dir.path().string(); }
  std::filesystem::path Index() const { return dir / "ZN410M.DBF"; }
  std::filesystem::path DataFile(int n) const { return dir / DataFileName(NumberedSerial(n)); }

  // What the program itself lists of the folder.
  std::vector<ArchiveIndexEntry> Listed() const {
    const ArchiveListing listing = ListArchive(Folder());
    EXPECT_EQ(listing.refusal, "");
    return listing.entries;
  }

  static std::vector<std::string> Serials(const std::vector<ArchiveIndexEntry>& entries) {
    std::vector<std::string> serials;
    for (const ArchiveIndexEntry& e : entries) serials.push_back(e.serial);
    return serials;
  }

  TempDir dir;
};

TEST_F(IndexRebuildTest, AfterTheIndexIsDeletedEveryDataFileHasARecordNamingIt) {
  std::filesystem::remove(Index());
  const IndexRebuild rebuild = RebuildIndex(Folder());
  ASSERT_EQ(rebuild.refusal, "");
  EXPECT_TRUE(rebuild.old_index.empty());
  EXPECT_EQ(rebuild.kept, 0);
  EXPECT_TRUE(rebuild.left_out.empty());
  const std::vector<ArchiveIndexEntry> listed = Listed();
  EXPECT_EQ(listed, rebuild.records);
  ASSERT_EQ(listed.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    const ArchiveIndexEntry& e = listed[static_cast<std::size_t>(n - 1)];  // by file name
    EXPECT_EQ(e.serial, NumberedSerial(n));
    EXPECT_EQ(e.file_name, DataFileName(NumberedSerial(n)));
    EXPECT_EQ(e.model, Fit("V58QRN5PB4_W", kModelLength));
    EXPECT_EQ(e.customer, std::string(kCustomerLength, ' '));
    EXPECT_EQ(e.date.size(), kDateLength);  // the data file's own date
    EXPECT_NE(e.date, "03-1" + std::to_string(n) + "-2027");
    EXPECT_EQ(GetFromArchiveFolder(Folder(), NumberedSerial(n)).image, ReadBytes(DataFile(n)));
  }
  EXPECT_TRUE(CheckArchive(Folder()).findings.empty());
}

TEST_F(IndexRebuildTest, WithTheOldIndexPresentDatesCustomersAndOrderAreKept) {
  const std::vector<ArchiveIndexEntry> before = Listed();
  const Bytes old_bytes = ReadBytes(Index());
  const IndexRebuild rebuild = RebuildIndex(Folder());
  ASSERT_EQ(rebuild.refusal, "");
  EXPECT_EQ(rebuild.kept, 3);
  EXPECT_EQ(Listed(), before);
  EXPECT_EQ(rebuild.old_index, dir / "ZN410M.OLD");
  EXPECT_EQ(ReadBytes(dir / "ZN410M.OLD"), old_bytes);
  EXPECT_EQ(ReadBytes(Index()), old_bytes);  // the program's own index comes out the same
}

// An index whose header no longer tells its records still gives the dates and customers of
// those that follow a header of the program's layout.
TEST_F(IndexRebuildTest, ADamagedOldIndexStillGivesWhatItsRecordsHold) {
  const std::vector<ArchiveIndexEntry> before = Listed();
  for (const char* damage : {"count", "layout"}) {
    Bytes index = ReadBytes(Index());
    if (std::string(damage) == "count") {
      index[4] = 200;  // more records than the file holds
    } else {
      index[32 + 16] = 0x0B;  // field lengths that no longer sum to a record
    }
    WriteBytes(Index(), index);
    const IndexRebuild rebuild = RebuildIndex(Folder());
    ASSERT_EQ(rebuild.refusal, "") << damage;
    EXPECT_EQ(rebuild.kept, 3) << damage;
    EXPECT_EQ(Listed(), before) << damage;
  }
}

TEST_F(IndexRebuildTest, FilesThatHoldNoRadioOrARadioTwiceAreLeftOutWithTheReason) {
  WriteBytes(dir / "A776A000.007", Bytes(100, 0));         // truncated
  WriteBytes(dir / "A776A000.008", Bytes(2560, 0xFF));     // no codeplug
  WriteBytes(dir / "A0COPY.OF2", ReadBytes(DataFile(2)));  // radio 2 under another name
  WriteBytes(dir / "NOTES.TXT", Bytes(10, 'x'));           // no data file by its name
  const IndexRebuild rebuild = RebuildIndex(Folder());
  ASSERT_EQ(rebuild.refusal, "");
  EXPECT_EQ(Serials(rebuild.records),
            (std::vector<std::string>{NumberedSerial(3), NumberedSerial(1), NumberedSerial(2)}));
  EXPECT_EQ(rebuild.records[2].file_name, DataFileName(NumberedSerial(2)));
  std::vector<std::string> left_out;
  for (const ArchiveFinding& f : rebuild.left_out) left_out.push_back(f.name + ": " + f.text);
  EXPECT_EQ(left_out, (std::vector<std::string>{
                          "A776A000.007: 100 bytes, not 2560: truncated",
                          "A776A000.008: does not decode: result 51 (Error in Radio Code Plug: "
                          "mode count outside 1 to 99)",
                          "A0COPY.OF2: holds serial number 776A000002, which A776A000.002 holds "
                          "too",
                      }));
}

// Files copied from DOS media: lower-case names, and a short serial whose name lost its blanks.
TEST_F(IndexRebuildTest, NamesAsDosMediaLeaveThemAreIndexedAsTheProgramNamesThem) {
  std::filesystem::remove(Index());
  std::filesystem::rename(DataFile(1), dir / "a776a000.001");
  codeplug::CodeplugImage short_serial = testing::SampleCodeplug("12345");
  WriteBytes(dir / "A12345",
             Bytes(short_serial.raw.begin(), short_serial.raw.begin() + kSavedImageSize));
  const IndexRebuild rebuild = RebuildIndex(Folder());
  ASSERT_EQ(rebuild.refusal, "");
  std::vector<std::string> names;
  for (const ArchiveIndexEntry& e : Listed()) names.push_back(e.file_name);
  EXPECT_EQ(names, (std::vector<std::string>{"A12345  .   ", "A776A000.002", "A776A000.003",
                                             "a776a000.001"}));
  EXPECT_EQ(GetFromArchiveFolder(Folder(), "12345").refusal, "");
  EXPECT_EQ(GetFromArchiveFolder(Folder(), NumberedSerial(1)).refusal, "");
  EXPECT_TRUE(CheckArchive(Folder()).findings.empty());
}

TEST_F(IndexRebuildTest, AnIndexThatIsNoRegularFileIsRefusedAndLeftAlone) {
  TempDir outside;
  std::filesystem::rename(Index(), outside / "ZN410M.DBF");
  std::filesystem::create_symlink(outside / "ZN410M.DBF", Index());
  const Bytes before = ReadBytes(outside / "ZN410M.DBF");
  const IndexRebuild rebuild = RebuildIndex(Folder());
  EXPECT_NE(rebuild.refusal.find("is not a regular file"), std::string::npos) << rebuild.refusal;
  EXPECT_TRUE(std::filesystem::is_symlink(Index()));
  EXPECT_EQ(ReadBytes(outside / "ZN410M.DBF"), before);
}

// A write that fails at any step leaves the old index in place, whole.
TEST_F(IndexRebuildTest, AFailedWriteLeavesTheOldIndex) {
  Bytes index = ReadBytes(Index());
  index[4] = 200;
  WriteBytes(Index(), index);
  for (const platform::FileStep step :
       {platform::FileStep::kCreate, platform::FileStep::kWrite, platform::FileStep::kSync,
        platform::FileStep::kLink, platform::FileStep::kRename}) {
    platform::FileFaults faults;
    faults.before = [&](platform::FileStep s, const std::filesystem::path& path) {
      return s == step && path.filename() == "ZN410M.DBF" ? ENOSPC : 0;
    };
    const IndexRebuild rebuild = RebuildIndex(Folder(), &faults);
    EXPECT_NE(rebuild.refusal.find("the new index was not written"), std::string::npos)
        << static_cast<int>(step) << ": " << rebuild.refusal;
    EXPECT_TRUE(rebuild.records.empty());
    EXPECT_EQ(ReadBytes(Index()), index) << static_cast<int>(step);
  }
  const std::vector<std::string> names = testing::FolderNames(dir.path());
  for (const std::string& name : names) EXPECT_FALSE(name.starts_with(".zn410-")) << name;
}

}  // namespace
}  // namespace zn::archive
