// The archive check on a folder the program made, then with one thing broken at a time: every
// kind of finding, each named once and on the file it is about.
#include "archive/archive_check.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "archive/archive_index.h"
#include "archive/archive_test_files.h"
#include "archive/index_layout.h"
#include "archive/radio_archive.h"
#include "platform/temporary_files.h"
#include "support/paths.h"

namespace zn::archive {
namespace {

using zn::testing::Bytes;
using zn::testing::NumberedSerial;
using zn::testing::ReadBytes;
using zn::testing::TempDir;
using zn::testing::WriteBytes;

// With records of 62 bytes, record 2 begins at 194 + 2 * 62 = 318. AppendRecord takes record 0
// from here as its pattern.
constexpr std::size_t kRecordAt = 194;  // record 0, then every 62 bytes
// Counted from the start of a record, so the name in record 0 stands at 194 + 27 = 221.
constexpr std::size_t kFileNameAt = 27;

// An archive folder as the program leaves it: three radios, the second saved twice so that it
// keeps a previous version.
class ArchiveCheckTest : public ::testing::Test {
 public:  // the cases below break the folder through it
  // EXPECT, not ASSERT: the fatal form returns from the function, which a constructor does not
  // allow.
  ArchiveCheckTest() {
    EXPECT_EQ(ArchiveIndex().CreateIndexFile(dir / "ZN410M.DBF").result, 0);
    // The third save meets radio 2 again and updates its record, so four saves leave three records
    // in the order 1, 2, 3. The record numbers in the texts of kBrokenCases rely on that order.
    for (int n : {1, 2, 2, 3}) Save(NumberedSerial(n), "CUSTOMER " + std::to_string(n));
  }

  // Saves through SaveToArchiveFolder, so the folder under test has the form the program itself
  // writes. A save has three ways to fail (refused, data file, index), and a set-up that met one
  // of them would make the later findings meaningless.
  void Save(const std::string& serial, const std::string& customer) {
    codeplug::CodeplugImage image = testing::SampleCodeplug(serial);
    const ArchiveSave save = SaveToArchiveFolder(Folder(), image, "03-14-2027", customer);
    EXPECT_EQ(save.refusal, "");
    EXPECT_EQ(save.file_error, 0);
    EXPECT_EQ(save.index_error, 0);
  }

  std::string Folder() const { return dir.path().string(); }
  std::filesystem::path Index() const { return dir / "ZN410M.DBF"; }
  // Radio n's data file: A776A000.00n.
  std::filesystem::path DataFile(int n) const { return dir / DataFileName(NumberedSerial(n)); }

  // Changes bytes of the index in place.
  void PatchIndex(std::size_t at, const std::string& bytes) {
    Bytes index = ReadBytes(Index());
    // Overwrites and does not grow the file: `at` plus the length of `bytes` must lie inside the
    // index, as nothing here checks it.
    std::copy(bytes.begin(), bytes.end(), index.begin() + static_cast<std::ptrdiff_t>(at));
    WriteBytes(Index(), index);
  }
  // Another record at the end, counted: radio `serial` naming `file_name`.
  void AppendRecord(const std::string& serial, const std::string& file_name) {
    Bytes index = ReadBytes(Index());
    // A copy of record 0 keeps the other fields valid, so that a case breaks only the serial or
    // the name it is about.
    Bytes record(index.begin() + kRecordAt, index.begin() + kRecordAt + kIndexRecordSize);
    const std::string fields = Fit(serial, 10);
    // The serial field starts at byte 1 of the record; byte 0 stays as it is in record 0.
    std::copy(fields.begin(), fields.end(), record.begin() + 1);
    // The name is not padded. One shorter than the 12 characters of a data file name would keep
    // the tail of record 0's name; "../../etc/pw" and "A776A000.001" both have 12.
    std::copy(file_name.begin(), file_name.end(), record.begin() + kFileNameAt);
    index.insert(index.end(), record.begin(), record.end());
    // Only the low byte of the count is raised, here 3 to 4, which is enough for fewer than 255
    // records. Without it the new record would be reported as uncounted bytes instead of by its
    // content.
    index[4] = static_cast<std::uint8_t>(index[4] + 1);
    WriteBytes(Index(), index);
  }

  TempDir dir;
  // Takes the files that the link cases move out of the archive, so that their links lead to
  // something real outside it.
  TempDir outside;
};

TEST_F(ArchiveCheckTest, AFolderTheProgramMadeIsClean) {
  const ArchiveCheck check = CheckArchive(Folder());
  EXPECT_EQ(check.refusal, "");
  EXPECT_EQ(check.records, 3);
  EXPECT_EQ(check.data_files, 3);  // the previous version is no data file of its own
  // Names whatever was found in the failure output, where a bare comparison of the count would
  // only say how many.
  for (const ArchiveFinding& f : check.findings) ADD_FAILURE() << f.name << ": " << f.text;
}

struct BrokenCase {
  const char* what;
  FindingKind kind;
  std::string name;  // the file named
  std::string text;  // a part of the line
  // Gets the fixture as an argument because the table is built before a fixture exists. It works
  // on the files directly, before the check runs.
  std::function<void(ArchiveCheckTest&)> damage;
  // Fails a step of the file layer on the file named.
  platform::FileStep failed_step = platform::FileStep::kRead;
  // While this is false failed_step has no effect, and the damage on disk is the whole case.
  bool inject = false;
};

class BrokenFolderTest : public ArchiveCheckTest {
 protected:
  void Run(const BrokenCase& c) {
    // The damage comes before the faults are set up, so an injected error can only strike a step
    // of CheckArchive itself.
    c.damage(*this);
    platform::FileFaults faults;
    faults.before = [&](platform::FileStep step, const std::filesystem::path& path) {
      // A value other than 0 makes the step fail with that errno. The test on the name lets the
      // same step succeed on the other files, which keeps the findings down to one.
      return c.inject && step == c.failed_step && path.filename() == c.name ? EIO : 0;
    };
    const ArchiveCheck check = CheckArchive(Folder(), &faults);
    // Exactly one: damage must not bring further findings along with it. ASSERT guards the
    // findings[0] below, and since it leaves only Run, the caller's loop still goes on to the next
    // case.
    ASSERT_EQ(check.findings.size(), 1u) << c.what;
    EXPECT_EQ(check.findings[0].kind, c.kind) << c.what;
    EXPECT_EQ(check.findings[0].name, c.name) << c.what;
    EXPECT_NE(check.findings[0].text.find(c.text), std::string::npos)
        << c.what << ": " << check.findings[0].text;
  }
};

// These strings must stay above kBrokenCases, which copies them when it is built: objects of one
// source file are initialized in the order they are written.
const std::string kIndexName = "ZN410M.DBF";
const std::string kFile1 = "A776A000.001";
const std::string kFile2 = "A776A000.002";

// Each entry gives the finding expected and the damage that causes it. The record numbers in the
// texts count from 1, so record 1 is radio 1 and an appended record is record 4.
const BrokenCase kBrokenCases[] = {
    {"index deleted", FindingKind::kIndexMissing, kIndexName, "missing",
     [](ArchiveCheckTest& t) { std::filesystem::remove(t.Index()); }},
    {"index a link", FindingKind::kIndexNotRegular, kIndexName, "not a regular file",
     [](ArchiveCheckTest& t) {
       // The link leads to the intact index, so the finding can only come from its being a link,
       // not from its content.
       std::filesystem::rename(t.Index(), t.outside / "ZN410M.DBF");
       std::filesystem::create_symlink(t.outside / "ZN410M.DBF", t.Index());
     }},
    {"index unreadable", FindingKind::kIndexUnreadable, kIndexName, "cannot be read",
     [](ArchiveCheckTest&) {}, platform::FileStep::kLock, true},
    {"index cut inside its header", FindingKind::kIndexShortHeader, kIndexName,
     "100 bytes, too short",
     [](ArchiveCheckTest& t) { std::filesystem::resize_file(t.Index(), 100); }},
    {"field lengths that do not sum to a record", FindingKind::kIndexBadLayout, kIndexName,
     "not those of an archive index", [](ArchiveCheckTest& t) { t.PatchIndex(32 + 16, "\x0B"); }},
    {"a count beyond the records", FindingKind::kIndexCountBeyondFile, kIndexName,
     "counts 5 records, the file holds 3",
     [](ArchiveCheckTest& t) { t.PatchIndex(4, std::string("\x05", 1)); }},
    {"a record the count leaves out", FindingKind::kIndexUncountedBytes, kIndexName,
     "62 bytes past the last of its 3 records (1 whole records",
     [](ArchiveCheckTest& t) {
       Bytes index = ReadBytes(t.Index());
       // One record's length of spaces with the count left at 3, the reverse of the case above,
       // where the count is raised and no bytes are added.
       index.insert(index.end(), 62, ' ');
       WriteBytes(t.Index(), index);
     }},
    {"a record naming a path", FindingKind::kRecordBadFileName, kIndexName,
     "record 4 (776A000009) names \"../../etc/pw\"",
     [](ArchiveCheckTest& t) { t.AppendRecord("776A000009", "../../etc/pw"); }},
    {"two records of one serial", FindingKind::kDuplicateSerial, kIndexName,
     "records 1 and 4 both hold serial number 776A000001",
     [](ArchiveCheckTest& t) { t.AppendRecord("776A000001", kFile1); }},
    {"a record without its file", FindingKind::kDataFileMissing, kFile2,
     "record 2 (776A000002): missing",
     [](ArchiveCheckTest& t) { std::filesystem::remove(t.DataFile(2)); }},
    {"a data file that is a link out of the folder", FindingKind::kDataFileNotRegular, kFile1,
     "a symbolic link, not a regular file of the folder",
     [](ArchiveCheckTest& t) {
       std::filesystem::rename(t.DataFile(1), t.outside / kFile1);
       // The image behind the link is still radio 1's own, so neither its size nor its serial
       // could give a finding.
       std::filesystem::create_symlink(t.outside / kFile1, t.DataFile(1));
     }},
    {"a data file that cannot be read", FindingKind::kDataFileUnreadable, kFile1,
     "record 1 (776A000001): cannot be read", [](ArchiveCheckTest&) {}, platform::FileStep::kRead,
     true},
    {"a truncated data file", FindingKind::kDataFileWrongSize, kFile2,
     "2559 bytes, not 2560: truncated",
     [](ArchiveCheckTest& t) { std::filesystem::resize_file(t.DataFile(2), 2559); }},
    {"a data file that is no codeplug", FindingKind::kDataFileNotDecoded, kFile1,
     "record 1 (776A000001): does not decode: result",
     [](ArchiveCheckTest& t) { WriteBytes(t.DataFile(1), Bytes(2560, 0xFF)); }},
    {"a mode's checksum", FindingKind::kDataFileDamaged, kFile1,
     "record 1 (776A000001): Checksum error in personality 01",
     [](ArchiveCheckTest& t) {
       Bytes image = ReadBytes(t.DataFile(1));
       // Flipping one bit changes the byte whatever it held, and the size stays right, so only the
       // checksum can tell.
       image[0x238 + 15] ^= 0x01;
       WriteBytes(t.DataFile(1), image);
     }},
    {"another radio's image under a record", FindingKind::kDataFileOtherSerial, kFile1,
     "record 1 (776A000001): the file holds serial number 776A000003",
     [](ArchiveCheckTest& t) {
       // The image put here decodes and has the right size; only the serial inside differs. Radio
       // 3 keeps its own file, so record 3 stays in order.
       std::filesystem::copy_file(t.DataFile(3), t.DataFile(1),
                                  std::filesystem::copy_options::overwrite_existing);
     }},
    {"a data file no record names", FindingKind::kOrphanDataFile, "A776A000.042",
     "no record of the index names it",
     [](ArchiveCheckTest& t) { WriteBytes(t.dir / "A776A000.042", ReadBytes(t.DataFile(3))); }},
    {"a temporary file of a killed writer", FindingKind::kStaleTemporary,
     ".zn410-99999999@" + platform::TemporaryHost() + "-Ab3xYz",
     "left by a writer that was killed (process 99999999",
     [](ArchiveCheckTest& t) {
       // Process 99999999 is above the highest process number Linux gives out (4194304), so no
       // running process can own this file.
       WriteBytes(t.dir / (".zn410-99999999@" + platform::TemporaryHost() + "-Ab3xYz"),
                  Bytes(100, 0));
     }},
};

TEST_F(BrokenFolderTest, EachKindOfDamageIsNamedOnceOnItsFile) {
  std::set<FindingKind> kinds;
  for (const BrokenCase& c : kBrokenCases) kinds.insert(c.kind);
  // The last kind plus one is the number of kinds, as long as they count up from 0 and
  // kStaleTemporary stays the last. A kind added before it without a case here then fails the
  // test.
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(FindingKind::kStaleTemporary) + 1)
      << "a kind of finding without its case";
  for (const BrokenCase& c : kBrokenCases) {
    // Each case on its own copy of the clean folder.
    std::filesystem::remove_all(dir.path());
    // remove_all took the folder itself as well as its content, so it is made again under the same
    // path, which the fixture's TempDir still names.
    std::filesystem::create_directory(dir.path());
    EXPECT_EQ(ArchiveIndex().CreateIndexFile(Index()).result, 0);
    // The same four saves as in the constructor, so the record numbers and texts hold for the
    // first case and the last alike.
    for (int n : {1, 2, 2, 3}) Save(NumberedSerial(n), "CUSTOMER " + std::to_string(n));
    // The link cases leave the index and radio 1's file here; emptied, the folder is the same for
    // the next case.
    for (const auto& e : std::filesystem::directory_iterator(outside.path())) {
      std::filesystem::remove(e.path());
    }
    Run(c);
  }
}

TEST_F(ArchiveCheckTest, AFolderThatIsNotThereIsRefused) {
  const ArchiveCheck check = CheckArchive((dir / "missing").string());
  // A folder that cannot be read is told by `refusal`, not by a finding, so an empty list of
  // findings means a sound archive only when refusal is empty too.
  EXPECT_NE(check.refusal.find("cannot read the folder"), std::string::npos) << check.refusal;
  EXPECT_TRUE(check.findings.empty());
}

// Without an index there is nothing to hold the data files against: no orphans are named.
TEST_F(ArchiveCheckTest, DataFilesAreNotOrphansOfAMissingIndex) {
  std::filesystem::remove(Index());
  const ArchiveCheck check = CheckArchive(Folder());
  ASSERT_EQ(check.findings.size(), 1u);
  EXPECT_EQ(check.findings[0].kind, FindingKind::kIndexMissing);
  // The data files are still counted, though there is no record to compare them with.
  EXPECT_EQ(check.data_files, 3);
}

}  // namespace
}  // namespace zn::archive
