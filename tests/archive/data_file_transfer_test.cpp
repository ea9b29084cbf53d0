/*
 * Runs ReadArchiveDataFile and WriteArchiveDataFile on real files in a scratch archive folder,
 * checking the result, the bytes moved and the screen together. Each test fills image.raw with one
 * byte value first, so bytes that were loaded or stored can be recognised. BodyAt and StatusLine
 * read the screen as it stands afterwards, while SawStatus searches the messages recorded along
 * the way.
 */
#include "archive/data_file_transfer.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "archive_screen_fixture.h"

namespace zn::archive {
namespace {

using zn::testing::Bytes;
using zn::testing::ReadBytes;
using zn::testing::WriteBytes;

class DataFileTransferTest : public ArchiveScreenTest {
 protected:
  std::string Folder() const { return archive.path().string(); }
};

TEST_F(DataFileTransferTest, ReadsShowTheirBlocksAndLoadOnlyWholeImages) {
  const Bytes codeplug = zn::testing::MarkedImage(1);
  const Bytes other(2560, 0x5A);  // an image's length, no codeplug
  const struct {
    const Bytes* content;
    std::size_t size;
    // The total counts whole 256-byte blocks, but the counter also counts a partial one: 300 bytes
    // give 02 of 01. An empty file has no block to count, so the xx stays.
    std::string block_line;  // body row 8 from column 22 after the read
    int result;
  } cases[] = {
      {&codeplug, 2560, "Getting Data File Block  10 of 10.", kDataFileRead},
      {&other, 2560, "Getting Data File Block  10 of 10.", kDataFileNotACodeplug},
      {&other, 300, "Getting Data File Block  02 of 01.", kDataFileShort},  // 44 bytes past 1
      {&other, 0, "Getting Data File Block  xx of 00.", kDataFileShort},
  };
  for (const auto& c : cases) {
    WriteBytes(archive / "A123ABC4.567", Bytes(c.content->begin(), c.content->begin() + c.size));
    // Refilled every round, or the image loaded by the first case would still be there when the
    // refused ones are checked.
    image.raw.fill(0x11);
    const DataFileLoad load = ReadArchiveDataFile(rs, image.raw, Folder(), "A123ABC4.567");
    EXPECT_EQ(load.result, c.result) << c.size;
    EXPECT_EQ(load.size, c.size);
    EXPECT_EQ(BodyAt(22, 8, 34), c.block_line) << c.size;
    EXPECT_EQ(BodyAt(21, 2, 35), "GET CODEPLUG DATA FROM ARCHIVE FILE");
    EXPECT_EQ(BodyAt(9, 14, 61), std::string(61, '\xB1')) << "the bar ends full";
    EXPECT_EQ(StatusLine(1), "Reading Codeplug From Archive Disk.");
    EXPECT_EQ(PromptLine(1), "Please Wait.");
    // Only a whole image reaches the buffer; the two bytes past the image are never written.
    EXPECT_EQ(image.raw[0], c.result == kDataFileRead ? codeplug[0] : 0x11) << c.size;
    EXPECT_EQ(image.raw[2560], 0x11);
  }
}

TEST_F(DataFileTransferTest, AFileLongerThanTheBufferIsRefusedUnread) {
  WriteBytes(archive / "A123ABC4.567", Bytes(4096, 0x5A));
  image.raw.fill(0x11);
  const DataFileLoad load = ReadArchiveDataFile(rs, image.raw, Folder(), "A123ABC4.567");
  EXPECT_EQ(load.result, kDataFileTooLong);
  // The size is the file's length on disk, reported even though nothing was loaded.
  EXPECT_EQ(load.size, 4096u);
  EXPECT_TRUE(std::all_of(image.raw.begin(), image.raw.end(), [](auto b) { return b == 0x11; }));
}

TEST_F(DataFileTransferTest, WritesCountTenBlocksAndKeepThePreviousImage) {
  // The bytes are stored as they stand, so plain fills are enough to tell the new image (0x22)
  // from the old (0x01).
  image.raw.fill(0x22);
  WriteBytes(archive / "A123ABC4.567", Bytes(2560, 0x01));
  const DataFileWrite write =
      WriteArchiveDataFile(rs, image.raw, Folder(), "A123ABC4.567", 2560, true);
  EXPECT_EQ(write.result, 0);
  EXPECT_EQ(BodyAt(22, 11, 33), "Saving Data File Block  10 of 10.");
  // The match covers both status lines, so the second must have been blank in that frame.
  EXPECT_TRUE(SawStatus("Saving Data To Archive Disk."));
  EXPECT_EQ(Trimmed(24), "");  // no key is offered while the transfer runs
  EXPECT_EQ(ReadBytes(archive / "A123ABC4.567"), Bytes(2560, 0x22));
  // The old image is kept under the same name with B as its first letter.
  EXPECT_EQ(ReadBytes(archive / "B123ABC4.567"), Bytes(2560, 0x01));
}

TEST_F(DataFileTransferTest, AFileThatCannotBeCreatedShowsNothing) {
  image.raw.fill(0x22);
  const DataFileWrite write = WriteArchiveDataFile(rs, image.raw, (archive / "nowhere").string(),
                                                   "A123ABC4.567", 2560, true);
  EXPECT_EQ(write.result, 1);
  EXPECT_EQ(write.outcome.error, ENOENT);
  EXPECT_EQ(BodyLine(11), "");
  // This looks through the whole history, so a message shown briefly and then cleared would fail
  // too.
  EXPECT_FALSE(SawStatus("Saving Data To Archive Disk."));
  // The folder exists here, so it is the name, which would lead out of the folder, that is
  // refused, with the same result as a failed create.
  EXPECT_EQ(WriteArchiveDataFile(rs, image.raw, Folder(), "../x", 2560, true).result, 1);
}

}  // namespace
}  // namespace zn::archive
