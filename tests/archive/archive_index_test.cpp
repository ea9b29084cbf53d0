/*
 * Checks the index of an archive folder, a 194-byte header followed by 62-byte records, on real
 * files in a temporary folder. The tests call ArchiveIndex and then look at both its answers and
 * the raw bytes on disk, which the fixture reads without the class. An index has to be created or
 * opened before records can be used. A state that is awkward to reach through the class is written
 * to disk by hand and then opened, and disk failures or missing locks come in through FileFaults.
 */
#include "archive/archive_index.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include <gtest/gtest.h>

#include "archive/archive_test_files.h"
#include "platform/temporary_files.h"
#include "support/paths.h"

namespace zn::archive {
namespace {

using zn::testing::Bytes;
using zn::testing::ReadBytes;
using zn::testing::SampleEntry;
using zn::testing::TempDir;
using zn::testing::WriteBytes;

// A Unix socket bound under `path` (left open: the name is what the test needs).
bool BindSocket(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // The bound is strict so that a zero byte is left after the path; the address was zeroed above,
  // so nothing has to write it.
  if (fd < 0 || text.size() >= sizeof address.sun_path) return false;
  std::copy(text.begin(), text.end(), address.sun_path);
  // Binding creates the name in the file system, and closing the descriptor does not take it away.
  // The path therefore still shows a socket when the test opens the folder.
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// The header as Bytes, so that a test can alter single positions, append records to it or compare
// it with a whole file read back.
Bytes FreshHeader() {
  const auto header = NewIndexHeader();
  return Bytes(header.begin(), header.end());
}

class ArchiveIndexTest : public ::testing::Test {
 protected:
  std::string Folder() const { return dir.path().string(); }
  std::filesystem::path IndexPath() const { return dir / "ZN410M.DBF"; }

  // Leaves `index` open on the new file, so tests can append straight away. ASSERT_EQ only returns
  // from this helper: after a failure the calling test still goes on, and its own checks fail too.
  void CreateIndex() { ASSERT_EQ(index.CreateIndexFile(IndexPath()).result, 0); }
  // An index holding radios 0 .. n-1 (serials 776A000000 ...), customers "CUST n".
  void CreateWithRadios(int n) {
    CreateIndex();
    for (int i = 0; i < n; ++i) {
      ArchiveIndexEntry e =
          SampleEntry(zn::testing::NumberedSerial(i), "CUST " + std::to_string(i));
      // The letter is the first character of the data file name made for the record: serial
      // 776A000002 gives A776A000.002.
      ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0) << i;
    }
  }
  std::uint64_t FileSize() const { return std::filesystem::file_size(IndexPath()); }
  // Takes the count from the file and not from the object: bytes 4 to 7, lowest first, so 3
  // records read 03 00 00 00. The top byte is made unsigned before the shift, since shifting it as
  // an int could overflow into the sign.
  std::uint32_t StoredCount() const {
    const Bytes b = ReadBytes(IndexPath());
    return b[4] | b[5] << 8 | b[6] << 16 | static_cast<std::uint32_t>(b[7]) << 24;
  }
  // The rule every rewrite has to keep: header and records fill the file exactly. Three records
  // make 194 + 186 = 380 bytes; a stale count or leftover bytes at the end would break the
  // equality.
  void ExpectCountMatchesRecords() const { EXPECT_EQ(FileSize(), 194 + 62ull * StoredCount()); }

  // Declared before `index` and so destroyed after it: the folder object outlives the index that
  // works in it.
  TempDir dir;
  ArchiveIndex index;
};

TEST_F(ArchiveIndexTest, ANewIndexIs194BytesAndOpensEmpty) {
  CreateIndex();
  EXPECT_EQ(FileSize(), 194u);
  // A second object knows only what is on disk, so the empty result comes from the stored header.
  // The last record is a number counted from 0, hence -1 when there is none.
  ArchiveIndex other;
  const ArchiveOpen open = other.OpenArchive(Folder());
  EXPECT_EQ(open.result, kArchiveEmpty);
  EXPECT_EQ(open.last_record, -1);
  EXPECT_EQ(open.full_path, IndexPath());
  EXPECT_TRUE(other.ReadIndexPage(0).empty());
}

// Goes through the ways an opening fails, from the outside in: no folder, no file in it, a header
// that does not add up, and a file too short to hold a header.
TEST_F(ArchiveIndexTest, OpenResultsAndTheirStatusLines) {
  const ArchiveOpen missing_path = index.OpenArchive((dir / "nowhere").string());
  EXPECT_EQ(missing_path.result, kPathNotUsable);
  EXPECT_EQ(missing_path.message[0], "PATH Does NOT Exist.");

  const ArchiveOpen missing = index.OpenArchive(Folder() + "\\");  // trailing separator dropped
  EXPECT_EQ(missing.result, kIndexMissing);
  EXPECT_EQ(missing.message[0], "Archive File Not Found");
  EXPECT_EQ(missing.message[1], "No such file or directory");
  // The full path is filled in although the opening failed, so a caller can name the file that was
  // looked for.
  EXPECT_EQ(missing.full_path, IndexPath());

  Bytes bad = FreshHeader();
  // The fields are 10 + 16 + 12 + 8 + 15 = 61 characters, and one leading byte makes the record
  // 62. With 9 in place of 10 the sum is 60.
  bad[32 + 16] = 9;  // SERIAL of 9: the lengths no longer sum to 61
  WriteBytes(IndexPath(), bad);
  const ArchiveOpen invalid = index.OpenArchive(Folder());
  EXPECT_EQ(invalid.result, kIndexInvalid);
  EXPECT_EQ(invalid.message[0], "Invalid Archive File");
  EXPECT_EQ(invalid.message[1], "Consult User's Manual");
  EXPECT_FALSE(index.is_open());

  // Fifty bytes cannot hold the 194-byte header. This counts as kIndexMissing and not as
  // kIndexInvalid; only the second status line tells it from an absent file, and its wording is
  // left open here.
  WriteBytes(IndexPath(), Bytes(50, 0x03));
  const ArchiveOpen truncated = index.OpenArchive(Folder());
  EXPECT_EQ(truncated.result, kIndexMissing);
  EXPECT_EQ(truncated.message[0], "Archive File Not Found");
  EXPECT_FALSE(truncated.message[1].empty());
}

TEST_F(ArchiveIndexTest, AnIndexInLowerCaseIsFound) {
  CreateWithRadios(1);
  std::filesystem::rename(IndexPath(), dir / "zn410m.dbf");
  ArchiveIndex other;
  const ArchiveOpen open = other.OpenArchive(Folder());
  EXPECT_EQ(open.result, kArchiveOpened);
  EXPECT_EQ(open.full_path, dir / "zn410m.dbf");
  ArchiveIndexEntry e = SampleEntry("776B000001");
  EXPECT_EQ(other.AppendIndexRecord(e, 'A'), 0);
  // The append must write back under the name that was found. Building the upper-case name again
  // would leave two indexes in the folder on a case-sensitive file system.
  EXPECT_EQ(zn::testing::FolderNames(dir.path()), std::vector<std::string>{"zn410m.dbf"});
}

TEST_F(ArchiveIndexTest, CreationNeverReplacesAFile) {
  WriteBytes(IndexPath(), Bytes(50, 0xAA));  // damaged, but somebody's
  const IndexCreate create = index.CreateIndexFile(IndexPath());
  EXPECT_EQ(create.result, 1);
  // The second half of the text is the system's wording for an existing file. A missing folder
  // also gives result 1, so the number alone does not tell the two cases apart.
  EXPECT_EQ(create.diagnostic, "File not created File exists");
  EXPECT_EQ(ReadBytes(IndexPath()), Bytes(50, 0xAA));
  EXPECT_FALSE(index.is_open());
  const IndexCreate no_folder = index.CreateIndexFile(dir / "nowhere" / "ZN410M.DBF");
  EXPECT_EQ(no_folder.result, 1);
}

TEST_F(ArchiveIndexTest, AppendedRecordsAreStoredByteForByte) {
  CreateIndex();
  ArchiveIndexEntry e = SampleEntry("123ABC4567", "ACME TAXI", "07-03-1995");
  ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0);
  EXPECT_EQ(e.file_name, "A123ABC4.567");  // the caller reads the name back
  const Bytes file = ReadBytes(IndexPath());
  ASSERT_EQ(file.size(), 194u + 62u);
  EXPECT_EQ(StoredCount(), 1u);
  const std::string record(file.begin() + 194, file.end());
  // The stored layout, from the left: one blank, serial (10), model (16), file name (12), date
  // (8), customer (15). The date 07-03-1995 is turned into 19950703, and short fields are filled
  // with blanks on the right.
  EXPECT_EQ(record, " 123ABC4567V58QRN5PB4_W    A123ABC4.56719950703ACME TAXI      ");
}

TEST_F(ArchiveIndexTest, PagesListEntriesWithTheDateRebuilt) {
  CreateIndex();
  ArchiveIndexEntry e = SampleEntry("123ABC4567", "ACME TAXI", "07-03-1995");
  ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0);
  const IndexPage page = index.ReadIndexPage(0);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].serial, "123ABC4567");
  // Fields come back at their full width with the blanks kept, so a caller that compares or shows
  // them has to allow for the padding.
  EXPECT_EQ(page[0].model, "V58QRN5PB4_W    ");
  EXPECT_EQ(page[0].file_name, "A123ABC4.567");
  EXPECT_EQ(page[0].date, "07-03-1995");
  EXPECT_EQ(page[0].customer, "ACME TAXI      ");
}

TEST_F(ArchiveIndexTest, FortyOneRecordsMakeTwoPages) {
  CreateWithRadios(41);
  EXPECT_EQ(index.last_record(), 40);
  const IndexPage first = index.ReadIndexPage(0);
  ASSERT_EQ(first.size(), 40u);
  EXPECT_EQ(first[39].serial, zn::testing::NumberedSerial(39));
  const IndexPage second = index.ReadIndexPage(40);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].serial, zn::testing::NumberedSerial(40));
  // The argument is the number of the first record, not of a page: from record 5 there are 41 - 5
  // = 36 left, fewer than the 40 a page holds. A start outside the index gives an empty page and
  // no error.
  EXPECT_EQ(index.ReadIndexPage(5).size(), 36u);
  EXPECT_TRUE(index.ReadIndexPage(41).empty());
  EXPECT_TRUE(index.ReadIndexPage(-1).empty());
}

// Appending does not look for an equal serial, so duplicates can exist; the search goes by the
// lowest record number. RecordRadio is the call that keeps a radio listed once.
TEST_F(ArchiveIndexTest, FindSerialFindsTheFirstOfDuplicates) {
  CreateIndex();
  ArchiveIndexEntry a = SampleEntry("776ABCD123", "FIRST");
  ArchiveIndexEntry b = SampleEntry("776ABCD124");
  ArchiveIndexEntry c = SampleEntry("776ABCD123", "SECOND");
  for (auto* e : {&a, &b, &c}) ASSERT_EQ(index.AppendIndexRecord(*e, 'A'), 0);
  const SerialSearch found = index.FindSerial("776ABCD123");
  EXPECT_EQ(found.result, 0);
  EXPECT_EQ(found.record, 0);
  EXPECT_EQ(found.file_name, "A776ABCD.123");
  EXPECT_EQ(index.FindSerial("776ABCD124").record, 1);
  EXPECT_EQ(index.FindSerial("776abcd123").result, 1);  // exact, case-sensitive
  // Nine characters are not a prefix search: padded to ten they end in a blank and match neither
  // 776ABCD123 nor 776ABCD124.
  EXPECT_EQ(index.FindSerial("776ABCD12").result, 1);
}

TEST_F(ArchiveIndexTest, ShortSerialsArePaddedKeys) {
  CreateIndex();
  ArchiveIndexEntry e = SampleEntry("12345");
  ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0);
  // The padded serial is cut after seven characters: "12345" and two blanks, then the dot, then
  // three blanks. The name keeps its twelve characters, blanks included.
  EXPECT_EQ(e.file_name, "A12345  .   ");
  EXPECT_EQ(index.FindSerial("12345").result, 0);
  EXPECT_EQ(index.FindSerial("12345     ").file_name, "A12345  .   ");
}

TEST_F(ArchiveIndexTest, SingleFieldsAndUpdates) {
  CreateWithRadios(3);
  std::string customer;
  std::string name;
  EXPECT_EQ(index.ReadIndexCustomer(1, customer), 0);
  EXPECT_EQ(customer, "CUST 1         ");
  EXPECT_EQ(index.ReadIndexFileName(2, name), 0);
  EXPECT_EQ(name, "A776A000.002");
  // Three records are numbered 0 to 2, so 3 is the first number out of range.
  EXPECT_EQ(index.ReadIndexFileName(3, name), 1);
  EXPECT_EQ(index.ReadIndexCustomer(-1, customer), 1);

  // The update takes the date in its stored order, year first, while entries carry it as
  // month-day-year. Serial and file name are not among the arguments, so a record keeps its key
  // and its data file.
  EXPECT_EQ(index.UpdateIndexRecord(1, "20270115", "NEW OWNER", "V24QRN5PB1_W"), 0);
  const IndexPage page = index.ReadIndexPage(0);
  EXPECT_EQ(page[1].customer, "NEW OWNER      ");
  EXPECT_EQ(page[1].date, "01-15-2027");
  EXPECT_EQ(page[1].model, "V24QRN5PB1_W    ");
  EXPECT_EQ(page[1].serial, zn::testing::NumberedSerial(1));
  EXPECT_EQ(page[0].customer, "CUST 0         ");
  EXPECT_EQ(index.UpdateIndexRecord(3, "20270115", "X", "Y"), 1);
  ExpectCountMatchesRecords();
}

// An update writes the model's twelve characters; the last four positions of the MODEL field
// keep what another tool stored there, on an update and when a save records a known radio.
TEST_F(ArchiveIndexTest, AnUpdateKeepsTheLastFourPositionsOfTheModel) {
  CreateIndex();
  ArchiveIndexEntry e = SampleEntry(zn::testing::NumberedSerial(0), "CUST 0");
  e.model = "V24QRN5PB1_WXYZ9";  // sixteen characters, as another tool may write
  ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0);
  // The model passed here is sixteen characters long, but its four trailing blanks must not reach
  // the file; XYZ9 stays.
  EXPECT_EQ(index.UpdateIndexRecord(0, "20270115", "NEW OWNER", "V58QRN5PB4_W    "), 0);
  EXPECT_EQ(index.ReadIndexPage(0)[0].model, "V58QRN5PB4_WXYZ9");
  // A model shorter than twelve is filled up to twelve, so nothing of the longer old model shows
  // between X24 and XYZ9.
  EXPECT_EQ(index.UpdateIndexRecord(0, "20270115", "NEW OWNER", "X24"), 0);
  EXPECT_EQ(index.ReadIndexPage(0)[0].model, "X24         XYZ9");

  // The serial is already listed, so RecordRadio takes the update path, and the same four
  // positions survive there.
  ArchiveIndexEntry saved = SampleEntry(zn::testing::NumberedSerial(0), "AGAIN");
  saved.model = "V98QRN5SC6_W";
  EXPECT_EQ(index.RecordRadio(saved).outcome, RecordOutcome::kUpdated);
  EXPECT_EQ(index.ReadIndexPage(0)[0].model, "V98QRN5SC6_WXYZ9");
}

TEST_F(ArchiveIndexTest, DeletesMoveLaterRecordsDown) {
  CreateWithRadios(4);
  // Records 2 and 3 become 1 and 2. A record number read before a delete may name another radio
  // afterwards, so callers have to look it up again.
  EXPECT_EQ(index.DeleteIndexRecord(1), 0);
  const IndexPage page = index.ReadIndexPage(0);
  ASSERT_EQ(page.size(), 3u);
  EXPECT_EQ(page[0].serial, zn::testing::NumberedSerial(0));
  EXPECT_EQ(page[1].serial, zn::testing::NumberedSerial(2));
  EXPECT_EQ(page[2].serial, zn::testing::NumberedSerial(3));
  EXPECT_EQ(index.last_record(), 2);
  ExpectCountMatchesRecords();
  EXPECT_EQ(index.DeleteIndexRecord(3), 1);  // no such record: nothing is lost
  EXPECT_EQ(index.DeleteIndexRecord(-1), 1);
  EXPECT_EQ(StoredCount(), 3u);
}

TEST_F(ArchiveIndexTest, DeletingTheOnlyRecordLeavesAnEmptyIndex) {
  CreateWithRadios(1);
  EXPECT_EQ(index.DeleteIndexRecord(0), 0);
  EXPECT_EQ(FileSize(), 194u);
  EXPECT_EQ(StoredCount(), 0u);
  // Removing the last record gives back the very bytes of a new index, with nothing left behind
  // the header.
  EXPECT_EQ(ReadBytes(IndexPath()), FreshHeader());
  EXPECT_EQ(index.OpenArchive(Folder()).result, kArchiveEmpty);
}

// RecordRadio searches by serial: a hit is changed in place and keeps its number, a miss goes to
// the end. Either way the result carries the data file name, which is why a temporary entry will
// do as the argument.
TEST_F(ArchiveIndexTest, RecordRadioUpdatesAKnownRadioAndAppendsANewOne) {
  CreateWithRadios(2);
  ArchiveIndexEntry known = SampleEntry(zn::testing::NumberedSerial(1), "REPAIRED", "01-02-2027");
  const RecordedRadio updated = index.RecordRadio(known);
  EXPECT_EQ(updated.outcome, RecordOutcome::kUpdated);
  EXPECT_EQ(updated.file_name, "A776A000.001");
  const RecordedRadio added = index.RecordRadio(SampleEntry("776NEW0001", "NEW"));
  EXPECT_EQ(added.outcome, RecordOutcome::kAppended);
  EXPECT_EQ(added.file_name, "A776NEW0.001");
  const IndexPage page = index.ReadIndexPage(0);
  ASSERT_EQ(page.size(), 3u);
  EXPECT_EQ(page[1].customer, "REPAIRED       ");
  EXPECT_EQ(page[1].date, "01-02-2027");
  EXPECT_EQ(page[2].serial, "776NEW0001");
  ExpectCountMatchesRecords();
}

// Fields of another split (SERIAL 11, MODEL 15) are read and written where the header puts them.
TEST_F(ArchiveIndexTest, AnotherFieldSplitIsReadAndWrittenConsistently) {
  Bytes header = FreshHeader();
  // 11 + 15 equals the usual 10 + 16, so the lengths still sum to 61 and the header is accepted.
  // Only the border between serial and model moves.
  header[32 + 16] = 11;
  header[64 + 16] = 15;
  Bytes file = header;
  const std::string record = " 776ABCD123XV58QRN5PB4_W   A776ABCD.12319950703OLD CUSTOMER   ";
  ASSERT_EQ(record.size(), 62u);
  file.insert(file.end(), record.begin(), record.end());
  // The header was made for an empty index; without this count the record behind it would not be
  // opened as one.
  file[4] = 1;
  WriteBytes(IndexPath(), file);
  ASSERT_EQ(index.OpenArchive(Folder()).result, kArchiveOpened);
  const IndexPage page = index.ReadIndexPage(0);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].serial, "776ABCD123");  // cut to the entry's ten characters
  EXPECT_EQ(page[0].model, "V58QRN5PB4_W    ");
  EXPECT_EQ(page[0].customer, "OLD CUSTOMER   ");
  EXPECT_EQ(index.FindSerial("776ABCD123").record, 0);  // keys are the first ten characters
  EXPECT_EQ(index.FindSerial("776ABCD123").file_name, "A776ABCD.123");

  // Written into this split, the ten-character serial gets a blank as its eleventh and the model
  // is held to fifteen, so the file name starts at the same offset as before.
  ArchiveIndexEntry e = SampleEntry("776NEW0001", "NEW");
  ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0);
  const Bytes written = ReadBytes(IndexPath());
  EXPECT_EQ(std::string(written.begin() + 194 + 62, written.end()),
            " 776NEW0001 V58QRN5PB4_W   A776NEW0.00120261222NEW            ");
  EXPECT_EQ(index.FindSerial("776NEW0001").record, 1);
  EXPECT_EQ(index.ReadIndexPage(0)[1].serial, "776NEW0001");
}

// The fixture's index is neither created nor opened here, and each call has to report failure in
// its own way: a code, an empty page or kFailed.
TEST_F(ArchiveIndexTest, OperationsNeedAnOpenIndex) {
  ArchiveIndexEntry e = SampleEntry("776ABCD123");
  std::string text;
  EXPECT_EQ(index.AppendIndexRecord(e, 'A'), 1);
  EXPECT_EQ(index.UpdateIndexRecord(0, "20260101", "", ""), 1);
  EXPECT_EQ(index.DeleteIndexRecord(0), 1);
  EXPECT_EQ(index.ReadIndexFileName(0, text), 1);
  EXPECT_EQ(index.FindSerial("776ABCD123").result, 1);
  EXPECT_TRUE(index.ReadIndexPage(0).empty());
  EXPECT_EQ(index.RecordRadio(e).outcome, RecordOutcome::kFailed);
}

// An index of 32,767 records is full: an append is refused and the file is left as it was.
TEST_F(ArchiveIndexTest, AFullIndexRefusesAnAppend) {
  // Built in memory and written once, because each append replaces the whole file, which here
  // grows to 194 + 62 * 32,767 = 2,031,748 bytes.
  Bytes file = FreshHeader();
  PutRecordCount(file, kMaxIndexRecords);
  const std::string record = " 776ABCD123V58QRN5PB4_W    A776ABCD.12320261222CUSTOMER       ";
  for (std::uint32_t i = 0; i < kMaxIndexRecords; ++i) {
    file.insert(file.end(), record.begin(), record.end());
  }
  WriteBytes(IndexPath(), file);
  ASSERT_EQ(index.OpenArchive(Folder()).result, kArchiveOpened);
  EXPECT_EQ(index.last_record(), 32766);
  ArchiveIndexEntry e = SampleEntry("776NEW0001");
  EXPECT_EQ(index.AppendIndexRecord(e, 'A'), 7);
  // This serial is not in the index, so RecordRadio has to append and meets the same limit.
  EXPECT_EQ(index.RecordRadio(e).outcome, RecordOutcome::kFailed);
  EXPECT_EQ(ReadBytes(IndexPath()), file);
  EXPECT_EQ(index.ReadIndexPage(32760).size(), 7u);
}

// A write that fails (a full disk, a medium error) leaves the old index whole and readable.
TEST_F(ArchiveIndexTest, AFailedWriteKeepsTheOldIndex) {
  CreateWithRadios(2);
  const Bytes before = ReadBytes(IndexPath());
  // The steps by which a new index takes the old one's place. Up to the rename the old file is
  // untouched, so a failure at any of them must leave it as it was.
  for (FileStep step : {FileStep::kCreate, FileStep::kWrite, FileStep::kSync, FileStep::kRename}) {
    // The hook returns an errno value to make a step fail and 0 to let it go on. The faults are
    // declared before `failing`, which holds a pointer to them, and so outlive it.
    FileFaults faults{
        [step](FileStep s, const std::filesystem::path&) { return s == step ? ENOSPC : 0; }};
    ArchiveIndex failing(&faults);
    ASSERT_EQ(failing.OpenArchive(Folder()).result, kArchiveOpened);
    ArchiveIndexEntry e = SampleEntry("776NEW0001");
    // A failed append gives 7, the same code as a full index; last_error tells them apart. Update
    // and delete give 1.
    EXPECT_EQ(failing.AppendIndexRecord(e, 'A'), 7);
    EXPECT_EQ(failing.last_error(), ENOSPC);
    EXPECT_EQ(failing.UpdateIndexRecord(0, "20270101", "X", "Y"), 1);
    EXPECT_EQ(failing.DeleteIndexRecord(0), 1);
    const RecordedRadio recorded = failing.RecordRadio(e);
    EXPECT_EQ(recorded.outcome, RecordOutcome::kFailed);
    EXPECT_EQ(recorded.error, ENOSPC);
    // The object's own count must not run ahead of the disk: with two records it stays at 1 after
    // the failed calls.
    EXPECT_EQ(failing.last_record(), 1);
    EXPECT_EQ(ReadBytes(IndexPath()), before);
    // No temporary file may stay behind, whichever step failed.
    EXPECT_EQ(zn::testing::FolderNames(dir.path()), std::vector<std::string>{"ZN410M.DBF"});
  }
}

// A folder whose file system keeps no locks is still used, and the opening says it is unlocked;
// a local folder keeps its locks.
TEST_F(ArchiveIndexTest, AnIndexOnAFileSystemWithoutLocksOpensUnlocked) {
  CreateWithRadios(2);
  // The plain opening is the counterpart to the one below; it needs the temporary folder to be on
  // a file system that keeps locks.
  EXPECT_FALSE(ArchiveIndex().OpenArchive(Folder()).unlocked);
  FileFaults faults;
  faults.no_locks = [](const std::filesystem::path&) { return true; };
  ArchiveIndex unlocked(&faults);
  const ArchiveOpen open = unlocked.OpenArchive(Folder());
  EXPECT_EQ(open.result, kArchiveOpened);
  EXPECT_TRUE(open.unlocked);
  ArchiveIndexEntry e = SampleEntry("776NEW0001");
  EXPECT_EQ(unlocked.AppendIndexRecord(e, 'A'), 0);
  EXPECT_EQ(unlocked.last_record(), 2);
}

TEST_F(ArchiveIndexTest, ARewriteKeepsTheFilePermissions) {
  CreateWithRadios(1);
  // A rewrite puts a new file under the old name, and a new file would get its mode from its
  // creation and the umask. The group's write permission survives only if it is carried over.
  std::filesystem::permissions(IndexPath(), std::filesystem::perms(0664));
  ArchiveIndexEntry e = SampleEntry("776NEW0001");
  ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0);
  EXPECT_EQ(std::filesystem::status(IndexPath()).permissions(), std::filesystem::perms(0664));
}

}  // namespace
}  // namespace zn::archive

namespace zn::archive {
namespace {

// Something other than a regular file under the index's name is refused at once (a pipe does
// not block the program in the open), and the status lines say what it is, not that the index is
// missing. A link is not followed, not even to a good index.
TEST_F(ArchiveIndexTest, WhatIsNotARegularFileUnderTheIndexNameIsRefusedAsSuch) {
  TempDir elsewhere;
  // A good index at the far end of the link: were the link followed, the opening would succeed or
  // find an empty archive, and the test would notice.
  ASSERT_EQ(ArchiveIndex().CreateIndexFile(elsewhere / "ZN410M.DBF").result, 0);
  const struct {
    const char* name;
    std::function<bool(const std::filesystem::path&)> make;
    const char* line2;
  } cases[] = {
      {"pipe", [](const auto& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, " It Is A Pipe."},
      {"folder", [](const auto& p) { return std::filesystem::create_directory(p); },
       " It Is A Folder."},
      {"link to an index",
       [&](const auto& p) {
         std::filesystem::create_symlink(elsewhere / "ZN410M.DBF", p);
         return true;
       },
       " It Is A Link: Not Followed."},
      {"link to nothing",
       [&](const auto& p) {
         // The target does not exist, so a check that follows links would report nothing there.
         // The expected answer is still that the name is a link.
         std::filesystem::create_symlink(elsewhere / "NONE.DBF", p);
         return true;
       },
       " It Is A Link: Not Followed."},
      {"socket", [](const auto& p) { return BindSocket(p); }, " It Is A Socket."},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.make(IndexPath())) << c.name;
    ArchiveIndex opened;
    const ArchiveOpen open = opened.OpenArchive(Folder());
    EXPECT_EQ(open.result, kIndexMissing) << c.name;
    // The result code is the one for a missing index; this flag and the status lines are what set
    // the two cases apart.
    EXPECT_TRUE(open.not_regular) << c.name;
    EXPECT_EQ(open.message[0], "Archive File Is Not A Regular File") << c.name;
    EXPECT_EQ(open.message[1], c.line2) << c.name;
    EXPECT_FALSE(opened.is_open()) << c.name;
    // Removes the link itself and not its target, so the index elsewhere stays, and frees the name
    // for the next case and for the check after the loop.
    std::filesystem::remove(IndexPath());
  }
  const ArchiveOpen missing = index.OpenArchive(Folder());
  EXPECT_FALSE(missing.not_regular);
  EXPECT_EQ(missing.message[0], "Archive File Not Found");
}

// Opening a folder sweeps the temporary files of killed writes of this host; the index and its
// data files stay.
TEST_F(ArchiveIndexTest, OpeningAFolderRemovesTheTemporariesOfDeadWrites) {
  CreateWithRadios(1);
  // A process id that has just ended: the child leaves at once, by _exit so that it runs none of
  // the test program's exit handlers, and is waited for, since an unreaped child would still hold
  // its id.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // A process id means something only on its own machine, so the names carry the host, and the
  // sweep can judge just those of this one.
  const std::string host = platform::TemporaryHost();
  const std::string dead = ".zn410-" + std::to_string(child) + "@" + host + "-aaaaaa";
  // The same form with this test's own id, which is running: its file could belong to a write
  // under way and must stay.
  const std::string live = ".zn410-" + std::to_string(::getpid()) + "@" + host + "-bbbbbb";
  WriteBytes(dir / dead, Bytes(100, 1));
  WriteBytes(dir / live, Bytes(100, 1));
  ArchiveIndex other;
  EXPECT_EQ(other.OpenArchive(Folder()).result, kArchiveOpened);
  EXPECT_FALSE(std::filesystem::exists(dir / dead));
  EXPECT_TRUE(std::filesystem::exists(dir / live));
  EXPECT_TRUE(std::filesystem::exists(IndexPath()));
}

}  // namespace
}  // namespace zn::archive
