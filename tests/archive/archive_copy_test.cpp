// The steps of RESTORE, UPDATE and DELETE without a screen: the space a copy needs, copying and
// recording a radio, removing one, and real full and read-only targets.
#include "archive/archive_copy.h"

#include <sys/mount.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "archive/archive_names.h"
#include "archive/archive_test_files.h"
#include "archive/data_files.h"
#include "archive/make_archive_path.h"
#include "archive/radio_removal.h"
#include "support/mount_namespace.h"
#include "support/paths.h"

namespace zn::archive {
namespace {

using zn::testing::Bytes;
using zn::testing::FolderNames;
using zn::testing::NumberedSerial;
using zn::testing::ReadBytes;
using zn::testing::TempDir;
using zn::testing::WriteBytes;

std::string FileOf(int n) {
  return DataFileName(NumberedSerial(n));
}

// A codeplug image no other mark gives.
Bytes Marked(int mark) {
  // Tests tell by the mark whose image a file holds, and whether a copy replaced it.
  return zn::testing::MarkedImage(mark);
}

// An index of radios `first` .. `first` + n - 1 in `folder`, each with a data file of its own mark.
void MakeFolder(const std::filesystem::path& folder, int n, int first = 0) {
  ArchiveIndex index;
  // An ASSERT in a helper returns from the helper only; the test that called it runs on, marked as
  // failed.
  ASSERT_EQ(index.CreateIndexFile(folder / "ZN410M.DBF").result, 0);
  for (int r = first; r < first + n; ++r) {
    ArchiveIndexEntry e = zn::testing::SampleEntry(NumberedSerial(r), "CUST " + std::to_string(r));
    ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0);
    // The mark follows the radio number, not its place in the index: radio 0 carries mark 1 and
    // radio 2 mark 3, also in a folder that starts at radio 1.
    WriteBytes(folder / e.file_name, Marked(r + 1));
  }
}

// Appends a record of radio `n` to the index of `folder` whose FILENAME is `file_name`.
void NameFileInRecordOf(const std::filesystem::path& folder, int n, const std::string& file_name) {
  ArchiveIndex index;
  // The result is not checked because an index without records opens as kArchiveEmpty, not
  // kArchiveOpened, and the append works on both.
  index.OpenArchive(folder.string());
  ArchiveIndexEntry e = zn::testing::SampleEntry(NumberedSerial(n));
  ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0);
  // The record is appended the regular way and then patched on disk, which gives a name that does
  // not belong to the radio's serial.
  Bytes bytes = ReadBytes(folder / "ZN410M.DBF");
  constexpr std::size_t kFileNameAt = 27;  // FILENAME in a record of the standard layout
  // Counts back from the end, which holds because the new record is the last thing in the file.
  // With one record the file has 194 + 62 = 256 bytes, and the name goes to 256 - 62 + 27 = 221.
  const std::size_t at = bytes.size() - kIndexRecordSize + kFileNameAt;
  std::copy(file_name.begin(), file_name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  WriteBytes(folder / "ZN410M.DBF", bytes);
}

IndexPage Records(const std::filesystem::path& folder) {
  // A fresh ArchiveIndex reads what is on disk, not what the object under test may still hold in
  // memory. The first page is enough for the few records these tests write.
  ArchiveIndex index;
  index.OpenArchive(folder.string());
  return index.ReadIndexPage(0);
}

ArchiveIndexEntry Listed(const std::filesystem::path& folder, int record) {
  // `at` throws when the record is not there, so a failed set-up ends the test instead of reading
  // past the page.
  return Records(folder).at(static_cast<std::size_t>(record));
}

TEST(ArchiveCopyTest, ACopyNeedsItsSectorsAndThreeMore) {
  struct Case {
    std::uint64_t size;
    std::uint64_t needed;
  };
  // The size is rounded down to whole sectors of 512 bytes, and three more (1536) are added: 2562
  // bytes hold 5 whole sectors, 2560 + 1536 = 4096. A part of a sector is covered by the three, so
  // 511 needs no more than 0 does. The last size does not fit in 32 bits and shows up arithmetic
  // that is too narrow.
  for (const Case c : {Case{0, 1536}, Case{1, 1536}, Case{511, 1536}, Case{512, 2048},
                       Case{2560, 4096}, Case{2562, 4096}, Case{1ull << 33, (1ull << 33) + 1536}}) {
    EXPECT_EQ(SpaceNeeded(c.size), c.needed) << c.size;
  }
}

TEST(ArchiveCopyTest, FoldersAreTheSameByWhatTheyAreNotHowTheyAreSpelt) {
  TempDir dir;
  std::filesystem::create_directory(dir / "ARCHIVE");
  std::filesystem::create_directory(dir / "BACKUP");
  std::filesystem::create_directory_symlink(dir / "ARCHIVE", dir / "LINK");
  const std::string a = (dir / "ARCHIVE").string();
  struct Case {
    std::string other;
    bool same;
  };
  // A trailing backslash, trailing spaces and "/./" are ways to write the same folder, and a link
  // counts as the folder it leads to.
  for (const Case& c :
       {Case{a, true}, Case{a + "/./", true}, Case{a + "\\", true}, Case{a + "   ", true},
        Case{(dir / "LINK").string(), true}, Case{(dir / "BACKUP").string(), false},
        Case{(dir / "MISSING").string(), false}}) {
    EXPECT_EQ(SameArchive(a, c.other), c.same) << c.other;
  }
  // Two equal spellings of a folder that does not exist are not the same archive: there is nothing
  // on disk to compare.
  EXPECT_FALSE(SameArchive((dir / "MISSING").string(), (dir / "MISSING").string()));
}

TEST(ArchiveCopyTest, ANewRadioIsCopiedAndAppendedAKnownOneKeepsItsPlace) {
  TempDir from;
  TempDir to;
  MakeFolder(from.path(), 3);
  MakeFolder(to.path(), 2, 1);  // radios 1 and 2, with marks of their own
  // Radio 1 is in both folders but is not copied below. The mark 0xEE, which MakeFolder gives to
  // none of the radios here, shows at the end that its file was left alone.
  WriteBytes(to / FileOf(1), Marked(0xEE));
  ArchiveIndex target;
  ASSERT_EQ(target.OpenArchive(to.path().string()).result, kArchiveOpened);
  // Radio 0 is unknown to the target and radio 2 is listed there, so one pass takes both ways:
  // append and update.
  for (int r : {0, 2}) {
    ArchiveIndexEntry e = Listed(from.path(), r);
    // The new customer exists only in the entry handed over, so finding it in the target proves
    // that the record was rewritten from that entry.
    e.customer = Fit("CHANGED " + std::to_string(r), kCustomerLength);
    const RecordedRadio recorded =
        CopyAndRecord(target, e, e.file_name, from.path().string(), to.path().string());
    EXPECT_EQ(recorded.outcome, r == 0 ? RecordOutcome::kAppended : RecordOutcome::kUpdated);
    EXPECT_EQ(ReadBytes(to / FileOf(r)), Marked(r + 1));
  }
  // The order is now 1, 2, 0: the update stayed in the second place and the new radio went to the
  // end.
  const IndexPage records = Records(to.path());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].serial, NumberedSerial(1));
  EXPECT_EQ(records[1].serial, NumberedSerial(2));  // kept its place
  EXPECT_EQ(records[1].customer, Fit("CHANGED 2", kCustomerLength));
  EXPECT_EQ(records[2].serial, NumberedSerial(0));
  EXPECT_EQ(ReadBytes(to / FileOf(1)), Marked(0xEE));  // not copied: untouched
}

TEST(ArchiveCopyTest, AFailedCopyLeavesTheTargetIndexAsItWas) {
  TempDir from;
  TempDir to;
  MakeFolder(from.path(), 1);
  MakeFolder(to.path(), 0);
  const Bytes index = ReadBytes(to / "ZN410M.DBF");
  // Only the sync of the data file fails. The index of the target works without faults, so if it
  // stays the same, that is because CopyAndRecord stops after a failed copy.
  const FileFaults faults{[](FileStep step, const std::filesystem::path& p) {
    return step == FileStep::kSync && p.filename() == FileOf(0) ? EIO : 0;
  }};
  ArchiveIndex target;
  target.OpenArchive(to.path().string());
  const ArchiveIndexEntry e = Listed(from.path(), 0);
  const RecordedRadio recorded =
      CopyAndRecord(target, e, e.file_name, from.path().string(), to.path().string(), &faults);
  EXPECT_EQ(recorded.outcome, RecordOutcome::kFailed);
  // step_error carries the errno of a failed copy. When the copy succeeds and the record fails it
  // stays 0 and `error` has the errno, as the next test checks.
  EXPECT_EQ(recorded.step_error, EIO);
  EXPECT_EQ(ReadBytes(to / "ZN410M.DBF"), index);
  // Neither the data file nor a temporary one may be left behind.
  EXPECT_EQ(FolderNames(to.path()), std::vector<std::string>{"ZN410M.DBF"});
}

// The copy is made before the record; when the record then cannot be written (a full disk), a
// file that no record of the target names goes again instead of taking the space unindexed.
TEST(ArchiveCopyTest, ACopyWhoseRecordCannotBeWrittenGoesUnlessARecordNamesIt) {
  // The file may go only when no record of the target names it. In the second case radio 0's own
  // record does, in the third the record of radio 5; removing the file there would leave a record
  // without its file.
  const struct {
    const char* name;
    int target_radios;             // radios 0 .. n-1 in the target already
    bool another_record_names_it;  // a record of radio 5 whose FILENAME names radio 0's file
    bool file_stays;
  } cases[] = {
      {"a new radio", 0, false, false},
      {"a radio the target lists", 1, false, true},
      {"a file another record names", 0, true, true},
  };
  for (const auto& c : cases) {
    TempDir from;
    TempDir to;
    MakeFolder(from.path(), 1);
    MakeFolder(to.path(), c.target_radios, 0);
    if (c.another_record_names_it) NameFileInRecordOf(to.path(), 5, FileOf(0));
    const Bytes index = ReadBytes(to / "ZN410M.DBF");
    // Strikes the write of the index alone, so the data file is already in place when the record
    // fails.
    const FileFaults faults{[](FileStep step, const std::filesystem::path& p) {
      return step == FileStep::kWrite && p.filename() == "ZN410M.DBF" ? ENOSPC : 0;
    }};
    // The index gets the faults here and CopyAndRecord gets them below, so both halves of the work
    // run under the same rule.
    ArchiveIndex target(&faults);
    // With no radios in the target the index may open as empty, which is no failure of the set-up.
    ASSERT_TRUE(target.OpenArchive(to.path().string()).result == kArchiveOpened ||
                c.target_radios == 0);
    const ArchiveIndexEntry e = Listed(from.path(), 0);
    const RecordedRadio recorded =
        CopyAndRecord(target, e, e.file_name, from.path().string(), to.path().string(), &faults);
    EXPECT_EQ(recorded.outcome, RecordOutcome::kFailed) << c.name;
    // 0 here shows that the copy itself went through and that the ENOSPC came from writing the
    // record.
    EXPECT_EQ(recorded.step_error, 0) << c.name;
    EXPECT_EQ(recorded.error, ENOSPC) << c.name;
    EXPECT_EQ(ReadBytes(to / "ZN410M.DBF"), index) << c.name;
    EXPECT_EQ(std::filesystem::exists(to / FileOf(0)), c.file_stays) << c.name;
  }
}

TEST(ArchiveCopyTest, ANameOutsideThePatternIsNeverCopied) {
  TempDir from;
  TempDir to;
  // The bad names have the 12 characters of a data file name, so a test of the length alone would
  // let them pass. The first is bad on the source side, the second on the target side.
  EXPECT_EQ(
      CopyDataFileAs(from.path().string(), "../ZN410M.DB", to.path().string(), "A776ABCD.123"),
      EINVAL);
  EXPECT_EQ(
      CopyDataFileAs(from.path().string(), "A776ABCD.123", to.path().string(), "A/../../x.12"),
      EINVAL);
  // The control: with two good names the same empty folder gives ENOENT, so the EINVAL above was
  // about the name and not about a file that is missing.
  EXPECT_EQ(
      CopyDataFileAs(from.path().string(), "A776ABCD.123", to.path().string(), "A776ABCD.123"),
      ENOENT);
  EXPECT_TRUE(FolderNames(to.path()).empty());
}

struct RemovalCase {
  const char* name;
  // Counts from 0, and may lie outside the index on purpose.
  int record;
  std::string file_name;  // the name the caller read for the record
  int result;
  // In the order of the index, duplicates included.
  std::vector<int> radios_left;
  // Sorted by name, as FolderNames is expected to give them.
  std::vector<std::string> files_left;
};

class RadioRemovalTest : public ::testing::TestWithParam<RemovalCase> {};

// Radios 0, 1 and 0 again (a duplicate), without the data file of radio 1.
TEST_P(RadioRemovalTest, RemovesTheRecordFirstAndOnlyAFileNoRecordNames) {
  const RemovalCase& c = GetParam();
  TempDir dir;
  MakeFolder(dir.path(), 2);
  {
    // The block ends the life of this index before the one under test opens the folder.
    ArchiveIndex index;
    index.OpenArchive(dir.path().string());
    ArchiveIndexEntry again = zn::testing::SampleEntry(NumberedSerial(0), "AGAIN");
    ASSERT_EQ(index.AppendIndexRecord(again, 'A'), 0);
  }
  // Radio 1 now has a record without a file; removing that record must still succeed.
  std::filesystem::remove(dir / FileOf(1));
  ArchiveIndex index;
  index.OpenArchive(dir.path().string());
  // The file name goes along with the record number as a cross-check: if the record at that place
  // no longer names this file, the number is out of date and nothing may be removed.
  const RemovedRadio removed =
      RemoveRadioFromArchive(index, dir.path().string(), c.record, c.file_name);
  EXPECT_EQ(removed.record, c.result);
  // Holds for all the cases: a missing file and a file kept for another record are no errors, and
  // a refused removal reports none for the file either.
  EXPECT_EQ(removed.file.error, 0);
  std::vector<std::string> serials;
  for (const auto& e : Records(dir.path())) serials.push_back(e.serial);
  std::vector<std::string> expected;
  for (int n : c.radios_left) expected.push_back(NumberedSerial(n));
  EXPECT_EQ(serials, expected);
  EXPECT_EQ(FolderNames(dir.path()), c.files_left);
}

// The index holds radios 0, 1, 0 as records 0 to 2. Removing record 0 or record 2 leaves the other
// record of radio 0, so its file stays both times. Record 3 equals the count and is the first one
// out of range. The stale case asks for record 1 with radio 0's file name, while that record is
// radio 1's. The names become part of the test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RadioRemovalTest,
                         ::testing::Values(RemovalCase{"duplicate_keeps_its_file",
                                                       0,
                                                       FileOf(0),
                                                       kRecordRemoved,
                                                       {1, 0},
                                                       {FileOf(0), "ZN410M.DBF"}},
                                           RemovalCase{"last_record_of_the_file_removes_it",
                                                       2,
                                                       FileOf(0),
                                                       kRecordRemoved,
                                                       {0, 1},
                                                       {FileOf(0), "ZN410M.DBF"}},
                                           RemovalCase{"missing_file_is_no_failure",
                                                       1,
                                                       FileOf(1),
                                                       kRecordRemoved,
                                                       {0, 0},
                                                       {FileOf(0), "ZN410M.DBF"}},
                                           RemovalCase{"record_at_the_count",
                                                       3,
                                                       FileOf(0),
                                                       kRecordNotRemoved,
                                                       {0, 1, 0},
                                                       {FileOf(0), "ZN410M.DBF"}},
                                           RemovalCase{"record_past_the_count",
                                                       4,
                                                       FileOf(0),
                                                       kRecordNotRemoved,
                                                       {0, 1, 0},
                                                       {FileOf(0), "ZN410M.DBF"}},
                                           RemovalCase{"negative_record",
                                                       -1,
                                                       FileOf(0),
                                                       kRecordNotRemoved,
                                                       {0, 1, 0},
                                                       {FileOf(0), "ZN410M.DBF"}},
                                           RemovalCase{"stale_record_number",
                                                       1,
                                                       FileOf(0),
                                                       kRecordChanged,
                                                       {0, 1, 0},
                                                       {FileOf(0), "ZN410M.DBF"}},
                                           RemovalCase{"name_outside_the_pattern",
                                                       0,
                                                       "../ZN410M.DB",
                                                       kRecordNotRemoved,
                                                       {0, 1, 0},
                                                       {FileOf(0), "ZN410M.DBF"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RadioRemovalTest, TheOnlyRadioGoesWithItsFile) {
  TempDir dir;
  MakeFolder(dir.path(), 1);
  ArchiveIndex index;
  index.OpenArchive(dir.path().string());
  const RemovedRadio removed = RemoveRadioFromArchive(index, dir.path().string(), 0, FileOf(0));
  EXPECT_EQ(removed.record, kRecordRemoved);
  EXPECT_TRUE(removed.file.removed);
  // The header alone: the file shrank from 194 + 62 = 256 bytes, so the removed record is really
  // gone and not just uncounted.
  EXPECT_EQ(std::filesystem::file_size(dir / "ZN410M.DBF"), 194u);
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"ZN410M.DBF"});
}

// Real media, in a child with a private mount namespace. Each body gives 0 or the number of the
// first check that failed.
constexpr int kOldFileChanged = 1;
constexpr int kIndexChanged = 2;
constexpr int kNotReported = 3;
constexpr int kTemporaryLeft = 4;
constexpr int kSourceChanged = 5;
constexpr int kSetUpFailed = 6;
constexpr int kMadeOnReadOnly = 7;

// Copies radio 0 of `from` over the target's older image of it and checks that the failure left
// everything as it was.
int CopyOntoFailingMedium(const std::filesystem::path& from, const std::filesystem::path& to,
                          int expected_error) {
  // Taken before the attempt, to compare byte for byte afterwards.
  const Bytes old_file = ReadBytes(to / FileOf(0));
  const Bytes old_index = ReadBytes(to / "ZN410M.DBF");
  const Bytes source = ReadBytes(from / FileOf(0));
  ArchiveIndex target;
  if (target.OpenArchive(to.string()).result != kArchiveOpened) return kSetUpFailed;
  ArchiveIndexEntry e = Listed(from, 0);
  // Makes the new record differ from the old one, so an index written in spite of the error would
  // show.
  e.customer = Fit("NEWER", kCustomerLength);
  const RecordedRadio recorded = CopyAndRecord(target, e, e.file_name, from.string(), to.string());
  // The medium decides which step fails first, the copy or the record, and each reports in its own
  // field; the caller only cares that the right errno comes out.
  const int error = recorded.step_error != 0 ? recorded.step_error : recorded.error;
  if (recorded.outcome != RecordOutcome::kFailed || error != expected_error) return kNotReported;
  if (ReadBytes(to / FileOf(0)) != old_file) return kOldFileChanged;
  if (ReadBytes(to / "ZN410M.DBF") != old_index) return kIndexChanged;
  if (ReadBytes(from / FileOf(0)) != source) return kSourceChanged;
  // Two listings are right: the full target also holds FILLER, the read-only one does not.
  // Anything else is a leftover of the failed copy.
  if (FolderNames(to) != std::vector<std::string>{FileOf(0), "FILLER", "ZN410M.DBF"} &&
      FolderNames(to) != std::vector<std::string>{FileOf(0), "ZN410M.DBF"}) {
    return kTemporaryLeft;
  }
  return 0;
}

// Fills a file system up to its last byte.
void Fill(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  const std::vector<char> block(4096, 'x');
  // write returns the stream, which tests false once the file system takes no more, so the loop
  // needs no body. A target of 64k has room for at most 16 of these blocks.
  while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
  }
}

// A source folder of one radio, and a target folder on a small tmpfs of its own, in a child with
// a private mount namespace.
class ArchiveCopyMediaTest : public ::testing::Test {
 protected:
  ArchiveCopyMediaTest() {
    MakeFolder(from.path(), 1);
    // Only the mount point: RunWithTmpfs puts an empty file system over it, so what the target
    // should hold must be written inside the body.
    std::filesystem::create_directory(to);
  }
  // The body's result in the child (0, or the first check that failed); kNoMount when the system
  // gives no tmpfs in a namespace.
  int OnTarget(const std::function<int()>& body) {
    // The body runs in the child, so its return value is what comes back; variables it changes
    // through its captures keep their old values in the parent.
    return zn::testing::RunWithTmpfs(to, 0, "size=64k", body);
  }

  // Lies outside the small file system, so filling that one or making it read-only cannot touch
  // the source.
  TempDir from;
  TempDir dir;
  // Built from `dir`, which must therefore stay declared above it.
  const std::filesystem::path to = dir / "small";
};

TEST_F(ArchiveCopyMediaTest, AFullTargetKeepsItsOldFileAndIndex) {
  const int result = OnTarget([&] {
    MakeFolder(to, 1);
    // Differs from the source's mark 1, so a target file that was overwritten would be noticed.
    WriteBytes(to / FileOf(0), Marked(0x33));
    // Last, since the index and the old image need their room first.
    Fill(to / "FILLER");
    return CopyOntoFailingMedium(from.path(), to, ENOSPC);
  });
  // A system that allows no such mount says nothing about the copy, so the test is skipped and not
  // failed.
  if (result == zn::testing::kNoMount) GTEST_SKIP() << "no tmpfs mount in a private namespace";
  EXPECT_EQ(result, 0);
}

// A new radio copied into a target with room for its data file but none for the index that
// would list it: the copy goes again, and the target is as it was.
TEST_F(ArchiveCopyMediaTest, AFullTargetKeepsNoCopyItCouldNotIndex) {
  const int result = OnTarget([&] {
    MakeFolder(to, 0);
    const Bytes old_index = ReadBytes(to / "ZN410M.DBF");
    // The image of 2560 bytes fits into one block of 4096, which leaves none for rewriting the
    // index. With no block free the copy itself would fail and the removal of the file would go
    // untested.
    if (!zn::testing::FillTo(to, 1)) return kSetUpFailed;  // one block: the data file's
    ArchiveIndex target;
    // kArchiveEmpty is the right answer for an index without records.
    if (target.OpenArchive(to.string()).result != kArchiveEmpty) return kSetUpFailed;
    const ArchiveIndexEntry e = Listed(from.path(), 0);
    const RecordedRadio recorded =
        CopyAndRecord(target, e, e.file_name, from.path().string(), to.string());
    // step_error must be 0: the copy has to succeed first, or there would be nothing to take away
    // again.
    if (recorded.outcome != RecordOutcome::kFailed || recorded.step_error != 0 ||
        recorded.error != ENOSPC) {
      return kNotReported;
    }
    if (ReadBytes(to / "ZN410M.DBF") != old_index) return kIndexChanged;
    // The data file must be gone as well as temporaries. Capitals sort before small letters, so
    // "filler" comes last here, unlike FILLER in the helper above.
    if (FolderNames(to) != std::vector<std::string>{"ZN410M.DBF", "filler"}) return kTemporaryLeft;
    return 0;
  });
  if (result == zn::testing::kNoMount) GTEST_SKIP() << "no tmpfs mount in a private namespace";
  EXPECT_EQ(result, 0);
}

TEST_F(ArchiveCopyMediaTest, AReadOnlyTargetKeepsItsOldFileAndIndexAndGetsNoFolder) {
  const int result = OnTarget([&] {
    MakeFolder(to, 1);
    // The set-up must be finished before the remount, after which nothing can be written.
    WriteBytes(to / FileOf(0), Marked(0x33));
    // A remount changes the flags of the mount that is already there, so it needs no source or
    // type. Where it is refused the test is skipped like one without a tmpfs.
    if (::mount(nullptr, to.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      return zn::testing::kNoMount;
    }
    // Making a folder must report the errno of the medium as well, here EROFS, before the copy is
    // tried on the same target.
    const MadeFolder made = MakeArchiveFolder((to / "NEW").string());
    if (made.outcome != FolderMade::kFailed || made.error != EROFS) return kMadeOnReadOnly;
    return CopyOntoFailingMedium(from.path(), to, EROFS);
  });
  if (result == zn::testing::kNoMount) GTEST_SKIP() << "no read-only tmpfs in a namespace";
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace zn::archive
