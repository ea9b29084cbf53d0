// One radio into and out of an archive folder without a screen: the save's previous version,
// record and refusals, and the get's checks on the file it hands out.
#include "archive/radio_archive.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "archive/archive_index.h"
#include "archive/archive_names.h"
#include "archive/archive_test_files.h"
#include "codeplug/codeplug_codec.h"
#include "codeplug/raw_image.h"
#include "support/paths.h"

namespace zn::archive {
namespace {

using zn::testing::Bytes;
using zn::testing::ReadBytes;
using zn::testing::TempDir;
using zn::testing::WriteBytes;

// The saved file's name is the letter A and the serial, cut into eight and three characters with a
// dot: "776ABCD123" becomes "A776ABCD" and "123". The B file beside it, seen in the tests below,
// is named the same way.
constexpr std::string_view kSerial = "776ABCD123";
constexpr std::string_view kFile = "A776ABCD.123";

class RadioArchiveTest : public ::testing::Test {
 protected:
  // An empty index is laid down first, because a save refuses a folder that has none; the refusal
  // test removes it again.
  RadioArchiveTest() { EXPECT_EQ(ArchiveIndex().CreateIndexFile(dir / "ZN410M.DBF").result, 0); }

  // The image is taken by value, so whatever the save does to it stays in this copy and the
  // caller's image can be changed and saved again.
  ArchiveSave Save(codeplug::CodeplugImage image, std::string_view customer = "ACME TAXI",
                   std::string_view date = "01-02-2027", const FileFaults* faults = nullptr) {
    return SaveToArchiveFolder(Folder(), image, date, customer, faults);
  }
  // The bytes a data file should hold for this image. The raw bytes are blanked before encoding,
  // so nothing an earlier encode left in them can reach the expected result.
  static Bytes Encoded(codeplug::CodeplugImage image) {
    codeplug::BlankRawImage(image.raw);
    EXPECT_EQ(codeplug::EncodeCodeplug(image), 0);
    return Bytes(image.raw.begin(), image.raw.begin() + kSavedImageSize);
  }

  std::string Folder() const { return dir.path().string(); }
  TempDir dir;
};

TEST_F(RadioArchiveTest, ASecondSaveUpdatesTheRecordAndKeepsTheFirstImage) {
  codeplug::CodeplugImage first = testing::SampleCodeplug(kSerial);
  ArchiveSave save = Save(first);
  ASSERT_EQ(save.refusal, "");
  EXPECT_EQ(save.outcome, RecordOutcome::kAppended);
  EXPECT_EQ(save.file_name, kFile);
  codeplug::CodeplugImage second = first;
  // One changed number is enough to make the two images encode differently; otherwise the A and B
  // files could be swapped without a failure below.
  second.personality.two_digit_number = 42;
  save = Save(second, "NEW OWNER", "02-03-2027");
  EXPECT_EQ(save.outcome, RecordOutcome::kUpdated);
  // The A file holds the newest save and the B file the one before it.
  EXPECT_EQ(ReadBytes(dir / "A776ABCD.123"), Encoded(second));
  EXPECT_EQ(ReadBytes(dir / "B776ABCD.123"), Encoded(first));
  const ArchiveListing listing = ListArchive(Folder());
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_EQ(listing.entries[0].customer, Fit("NEW OWNER", kCustomerLength));
  EXPECT_EQ(listing.entries[0].date, "02-03-2027");
  EXPECT_EQ(ArchivedCustomer(Folder(), kSerial), Fit("NEW OWNER", kCustomerLength));
  // A serial without a record gives no value at all, which differs from a record whose customer is
  // blank.
  EXPECT_EQ(ArchivedCustomer(Folder(), "776ZZZZ999"), std::nullopt);
}

TEST_F(RadioArchiveTest, ASaveThatCannotBeMadeChangesNothing) {
  std::filesystem::remove(dir / "ZN410M.DBF");
  ArchiveSave save = Save(testing::SampleCodeplug(kSerial));
  EXPECT_NE(save.refusal.find("holds no archive index (make one with: zn410-codeplug index"),
            std::string::npos)
      << save.refusal;
  // The folder stays empty: the refusal comes before a data file is written, and the save makes no
  // index of its own.
  EXPECT_TRUE(testing::FolderNames(dir.path()).empty());

  codeplug::CodeplugImage image = testing::SampleCodeplug(kSerial);
  save = SaveToArchiveFolder((dir / "nowhere").string(), image, "01-02-2027", "");
  EXPECT_NE(save.refusal.find("does not exist"), std::string::npos) << save.refusal;
}

// The data file is written while the index is held and before the record: a failed write leaves
// both as they were, a failed record leaves a whole data file and says so.
TEST_F(RadioArchiveTest, AFailedStepIsToldAndLeavesNoRecordWithoutItsFile) {
  const Bytes empty_index = ReadBytes(dir / "ZN410M.DBF");
  platform::FileFaults full;
  // The callback is asked before a file step: 0 lets the step go on, an errno value makes it fail
  // with that error. Matching the file name confines the fault to one file, so the index steps
  // still work here.
  full.before = [](platform::FileStep step, const std::filesystem::path& path) {
    return step == platform::FileStep::kWrite && path.filename() == "A776ABCD.123" ? ENOSPC : 0;
  };
  ArchiveSave save = Save(testing::SampleCodeplug(kSerial), "", "01-02-2027", &full);
  EXPECT_EQ(save.file_error, ENOSPC);
  EXPECT_EQ(save.outcome, RecordOutcome::kFailed);
  EXPECT_EQ(ReadBytes(dir / "ZN410M.DBF"), empty_index);
  // The exact list also shows that no temporary file of the failed write stays behind.
  EXPECT_EQ(testing::FolderNames(dir.path()), std::vector<std::string>{"ZN410M.DBF"});

  platform::FileFaults index_full;
  index_full.before = [](platform::FileStep step, const std::filesystem::path& path) {
    return step == platform::FileStep::kWrite && path.filename() == "ZN410M.DBF" ? ENOSPC : 0;
  };
  save = Save(testing::SampleCodeplug(kSerial), "", "01-02-2027", &index_full);
  // No file error beside an index error tells the caller which half was done: the data file is in
  // the folder, its record is not.
  EXPECT_EQ(save.file_error, 0);
  EXPECT_EQ(save.index_error, ENOSPC);
  EXPECT_EQ(ReadBytes(dir / "ZN410M.DBF"), empty_index);
}

TEST_F(RadioArchiveTest, AGetHandsOutOnlyAWholeImageThatDecodes) {
  const codeplug::CodeplugImage image = testing::SampleCodeplug(kSerial);
  ASSERT_EQ(Save(image).refusal, "");
  const Bytes saved = ReadBytes(dir / "A776ABCD.123");
  ArchiveGet get = GetFromArchiveFolder(Folder(), kSerial);
  EXPECT_EQ(get.refusal, "");
  EXPECT_EQ(get.image, saved);
  // The notes are empty for an undamaged file; the last test shows what fills them.
  EXPECT_TRUE(get.notes.empty());

  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* refusal;
  };
  // Stands for a place beyond the archive folder; the link case puts its target here.
  TempDir outside;
  const Case cases[] = {
      {"truncated",
       [&] { WriteBytes(dir / "A776ABCD.123", Bytes(saved.begin(), saved.end() - 1)); },
       "A776ABCD.123: 2559 bytes, not 2560: truncated"},
      {"no codeplug", [&] { WriteBytes(dir / "A776ABCD.123", Bytes(2560, 0xFF)); },
       "A776ABCD.123: does not decode: result 51 (Error in Radio Code Plug: mode count outside 1 "
       "to 99)"},
      {"a link out of the folder",
       [&] {
         // The target is the good image, so the refusal can come only from the link and not from
         // the bytes behind it.
         WriteBytes(outside / "x", saved);
         std::filesystem::remove(dir / "A776ABCD.123");
         std::filesystem::create_symlink(outside / "x", dir / "A776ABCD.123");
       },
       "A776ABCD.123: a symbolic link, not a regular file of the folder"},
      {"missing", [&] { std::filesystem::remove(dir / "A776ABCD.123"); }, "A776ABCD.123: missing"},
  };
  // The cases share one file and run in order. The link has to come after the two writes, which
  // would otherwise go through it into the other folder; the last case then removes the link, not
  // its target.
  for (const Case& c : cases) {
    c.damage();
    get = GetFromArchiveFolder(Folder(), kSerial);
    EXPECT_EQ(get.refusal, c.refusal) << c.what;
    EXPECT_TRUE(get.image.empty()) << c.what;
  }
  EXPECT_EQ(GetFromArchiveFolder(Folder(), "776ZZZZ999").refusal,
            "no radio 776ZZZZ999 in " + (dir / "ZN410M.DBF").string());
}

TEST_F(RadioArchiveTest, ADamagedButDecodingImageIsHandedOutWithWhatTheDecodeFound) {
  ASSERT_EQ(Save(testing::SampleCodeplug(kSerial)).refusal, "");
  Bytes image = ReadBytes(dir / "A776ABCD.123");
  // Flipping the lowest bit of byte 583 (0x238 is 568, plus 15) leaves the length and the rest of
  // the image as saved, so the decode succeeds and has one thing to report.
  image[0x238 + 15] ^= 0x01;  // mode 1's checksum
  WriteBytes(dir / "A776ABCD.123", image);
  const ArchiveGet get = GetFromArchiveFolder(Folder(), kSerial);
  EXPECT_EQ(get.refusal, "");
  // The bytes come back as they are in the file, with the wrong checksum still in them; a get
  // reports damage and repairs none.
  EXPECT_EQ(get.image, image);
  EXPECT_EQ(get.notes, std::vector<std::string>{"A776ABCD.123: Checksum error in personality 01"});
}

}  // namespace
}  // namespace zn::archive
