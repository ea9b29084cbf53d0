// The FILE MAINTENANCE screens on the headless display: the menu, CREATE Directory Path, and
// DELETE, RESTORE and UPDATE on the list of serial numbers.
#include <cerrno>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "archive/archive_folder.h"
#include "archive/file_maintenance_menu.h"
#include "archive/maintain_archive.h"
#include "archive/make_archive_path.h"
#include "archive_screen_fixture.h"
#include "shell/catalogue/menus.h"

namespace zn::archive {
namespace {

using platform::kKeyDown;
using platform::kKeyEnter;
using platform::kKeyHome;
using platform::kKeyPgDn;
using platform::kKeyPgUp;
using zn::testing::Bytes;
using zn::testing::NumberedSerial;
using zn::testing::ReadBytes;
using zn::testing::WriteBytes;

// Gives the name under which the data file of radio n is stored, by running its serial number
// through the same DataFileName the program exports. Tests therefore follow the naming rule
// instead of repeating it.
std::string FileOf(int n) {
  return DataFileName(NumberedSerial(n));
}

// A codeplug image no other mark gives.
Bytes Marked(int mark) {
  return zn::testing::MarkedImage(mark);
}

// Shared base of the screen tests. A test fills the folders, queues keys and checks in `keys`, and
// then starts the screen, which takes the queue in order. A check queued with Then sees the screen
// as the keys before it left it, so nothing queued runs until Run is called.
class FileMaintenanceTest : public ArchiveScreenTest {
 protected:
  FileMaintenanceTest() { rs.menu_id = shell::kFileMaintenanceMenuId; }

  // Blocks until the queued keys leave the screen, so the script must be complete before this call
  // and must end with the key that exits, F10 in these tests.
  void Run(Maintenance operation) { MaintainArchive(rs, operation, shell::KeyBarSet{2}, hooks); }

  // Reads list slot n, counted from 1, down the columns: eight slots a column, five columns. For n
  // = 9, (9 - 1) / 8 = 1 gives column 19 and (9 - 1) % 8 = 0 gives row 7; n = 40 gives column 64
  // and row 14. A number outside 1 to 40 would index past kColumns.
  std::string Slot(int n) const {
    constexpr int kColumns[] = {4, 19, 34, 49, 64};
    return BodyAt(kColumns[(n - 1) / 8], 7 + (n - 1) % 8, 10);
  }
  std::string HeaderItems() const { return BodyLine(5); }
  // Keeps the order of the index and any duplicates, so a comparison with a list checks position
  // and number of records as well as content.
  std::vector<std::string> Serials(const zn::testing::TempDir& folder) {
    std::vector<std::string> serials;
    for (const ArchiveIndexEntry& e : Records(folder)) serials.push_back(e.serial);
    return serials;
  }
  // Types `text` over the path field being edited (its cursor starts on the first character).
  void TypePath(const std::string& text) {
    // Blanks fill the rest of the 64-character field, otherwise the tail of a longer old path
    // would stay behind the new text. The text may have at most 64 characters: beyond that the
    // unsigned subtraction wraps and asks for an enormous string.
    keys.Type(text + std::string(64 - text.size(), ' ')).Press(kKeyEnter);
  }
  // The raw bytes of the index, header included, so that an equality check notices a change that
  // the decoded records would not show.
  Bytes Index(const zn::testing::TempDir& folder) { return ReadBytes(folder / "ZN410M.DBF"); }
};

// F2 has no entry in this menu and must give the status line and a beep without leaving; F10 then
// returns. The menu is started as if from MAIN, hence the other menu id.
TEST_F(FileMaintenanceTest, TheMenuShowsItsOperationsAndRefusesOtherKeys) {
  rs.menu_id = shell::kMainMenuId;
  keys.Then([&] {
        EXPECT_EQ(TagLine(), " FILE MAINT");
        EXPECT_EQ(BodyLine(2), std::string(28, ' ') + " FILE MAINTENANCE MENU");
        EXPECT_EQ(BodyLine(8), std::string(6, ' ') + " F4  - CREATE Directory Path");
        EXPECT_EQ(BodyLine(10), std::string(6, ' ') + " F6  - DELETE CP File from Working Archive");
        EXPECT_EQ(BodyLine(14), std::string(6, ' ') + " F10 - EXIT/Return to MAIN Menu");
        EXPECT_EQ(Trimmed(24),
                  "HELP                       ADD            DELETE  RESTORE  UPDATE"
                  "          EXIT");
      })
      .Press(F(2))
      .Then([&] { EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below."); })
      .Press(F(10));
  FileMaintenanceMenu(rs, shell::KeyBarSet{3}, hooks);
  EXPECT_EQ(display.beeps, 1);
  // An empty queue proves that the menu did not return early, in which case the checks still
  // waiting in the queue would have been skipped without a failure.
  EXPECT_EQ(keys.remaining(), 0u);
}

// Two kinds of refusal are told apart: F4 is on the key bar but has no use on DELETE, while F9 is
// not on the bar, and each has its own status text. Neither may touch the list.
TEST_F(FileMaintenanceTest, TheDeleteScreenListsTheWorkingArchive) {
  MakeArchive(archive, 3);
  keys.Then([&] {
        EXPECT_EQ(TagLine(), " :DEL ARCH");
        EXPECT_EQ(BodyAt(1, 1, 13), "Archive Path:");
        EXPECT_EQ(FolderText(BodyAt(15, 1, 64)), archive.path().string());
        EXPECT_EQ(BodyAt(30, 3, 20), "RADIO SERIAL NUMBERS");
        EXPECT_EQ(Slot(3), NumberedSerial(2));
        EXPECT_EQ(Trimmed(24),
                  "HELP             CHANGE                           DELETE"
                  "                   EXIT");
      })
      .Press(F(4))  // no target to change on DELETE
      .Then([&] { EXPECT_EQ(StatusLine(1), "Not A Valid Entry."); })
      .Press(F(9))
      .Then([&] { EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below."); })
      .Press(F(10));
  Run(Maintenance::kDelete);
  // One beep for F4 and one for F9; the final F10 is silent.
  EXPECT_EQ(display.beeps, 2);
  EXPECT_EQ(Serials(archive).size(), 3u);
}

// One key sequence and its outcome: `keys` are pressed on a fresh list of radios 0, 1 and 2, and
// `radios_left` gives the numbers that must remain, in index order.
struct ConfirmationCase {
  const char* name;
  std::vector<platform::BiosKey> keys;
  std::vector<int> radios_left;
};

class DeleteConfirmationTest : public FileMaintenanceTest,
                               public ::testing::WithParamInterface<ConfirmationCase> {};

// Checks index and data files together, since a deletion has to remove both the record and its
// file. In the DownF7F7 case the highlight moves to radio 1 first, so records 0 and 2 and their
// two files must remain.
TEST_P(DeleteConfirmationTest, OnlyF7PressedTwiceInARowDeletes) {
  MakeArchive(archive, 3);
  for (const platform::BiosKey key : GetParam().keys) keys.Press(key);
  keys.Press(F(10));
  Run(Maintenance::kDelete);
  std::vector<std::string> expected;
  for (int n : GetParam().radios_left) expected.push_back(NumberedSerial(n));
  EXPECT_EQ(Serials(archive), expected);
  for (int n = 0; n < 3; ++n) {
    // The count is 0 or 1 here and becomes a bool, so the next line demands that the file exists
    // exactly when its radio is expected to be left.
    const bool kept = std::count(GetParam().radios_left.begin(), GetParam().radios_left.end(), n);
    EXPECT_EQ(std::filesystem::exists(archive / FileOf(n)), kept) << FileOf(n);
  }
  // Holds for the cases that delete nothing too, because each sequence contains a first F7 that
  // brings up the prompt.
  EXPECT_TRUE(SawStatus("Press F7 AGAIN To Delete File"));
  EXPECT_EQ(keys.remaining(), 0u);
}

// A key between the two F7s withdraws the pending confirmation, even a cursor move or a key the
// screen refuses. The later F7 then counts as a first press again, and the closing F10 leaves with
// all three radios in place.
INSTANTIATE_TEST_SUITE_P(
    Keys, DeleteConfirmationTest,
    ::testing::Values(
        ConfirmationCase{"F7F7", {platform::FunctionKey(7), platform::FunctionKey(7)}, {1, 2}},
        ConfirmationCase{
            "F7DownF7", {platform::FunctionKey(7), kKeyDown, platform::FunctionKey(7)}, {0, 1, 2}},
        ConfirmationCase{
            "DownF7F7", {kKeyDown, platform::FunctionKey(7), platform::FunctionKey(7)}, {0, 2}},
        ConfirmationCase{
            "F7F1F7",
            {platform::FunctionKey(7), platform::FunctionKey(9), platform::FunctionKey(7)},
            {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// A page holds 40 radios, so 41 make a full page from record 0 and a second page with record 40
// alone. Deleting that one leaves the second page without records, and the screen has to step back
// to a page that still has some.
TEST_F(FileMaintenanceTest, DeletingTheOnlyRadioOfThePageFrom40ShowsThePageFrom0) {
  MakeArchive(archive, 41);
  keys.Press(kKeyPgUp)  // PgUp goes back here: there is no page before the first
      .Press(kKeyPgDn)
      .Then([&] {
        // Slot 1 holding radio 40 with slot 2 blank shows that the list is on the second page
        // before the deletion starts.
        EXPECT_EQ(Slot(1), NumberedSerial(40));
        EXPECT_EQ(Slot(2), std::string(10, ' '));
      })
      .Press(kKeyPgDn)  // no page after the last
      .Press(F(7))
      .Press(F(7))
      .Then([&] {
        // All 40 slots are filled again: records 0 to 39 are what is left.
        EXPECT_EQ(Slot(1), NumberedSerial(0));
        EXPECT_EQ(Slot(40), NumberedSerial(39));
        // The highlight moved back by one: to the radio before the deleted one.
        EXPECT_NE(HeaderItems().find("CUST 39"), std::string::npos) << HeaderItems();
      })
      .Press(kKeyPgDn)  // that was the last page now
      .Press(F(10));
  Run(Maintenance::kDelete);
  EXPECT_EQ(Serials(archive).size(), 40u);
  EXPECT_FALSE(std::filesystem::exists(archive / FileOf(40)));
  EXPECT_EQ(display.beeps, 4);  // PgUp, PgDn, the first F7, PgDn
}

// Two records with one serial number share one data file, as the file name comes from the serial.
// The index starts as radios 0, 1, 0; deleting the first record leaves 1, 0 and must spare the
// file, which the remaining record still needs. Deleting that record as well removes the file.
TEST_F(FileMaintenanceTest, ADuplicateSerialKeepsItsDataFileUntilItsLastRecordGoes) {
  MakeArchive(archive, 2);
  {
    // The inner block ends this index object before the screen opens the same file.
    ArchiveIndex index;
    index.OpenArchive(archive.path().string());
    ArchiveIndexEntry again = zn::testing::SampleEntry(NumberedSerial(0), "AGAIN");
    ASSERT_EQ(index.AppendIndexRecord(again, 'A'), 0);
  }
  keys.Press(F(7))
      .Press(F(7))
      .Then([&] {
        EXPECT_TRUE(std::filesystem::exists(archive / FileOf(0)));
        // The duplicate moved up from slot 3 to slot 2 when record 0 went. The Down that follows
        // therefore puts the highlight on it, and the next two F7s delete it.
        EXPECT_EQ(Slot(2), NumberedSerial(0));
      })
      .Press(kKeyDown)
      .Press(F(7))
      .Press(F(7))
      .Press(F(10));
  Run(Maintenance::kDelete);
  EXPECT_EQ(Serials(archive), std::vector<std::string>{NumberedSerial(1)});
  EXPECT_FALSE(std::filesystem::exists(archive / FileOf(0)));
  EXPECT_TRUE(std::filesystem::exists(archive / FileOf(1)));
}

// Another program deleted a radio between the list and the F7: the record number now names
// another radio, which must not be deleted in its place.
TEST_F(FileMaintenanceTest, ARecordThatChangedSinceItWasListedIsNotDeleted) {
  // Radio 1 is highlighted as record 1. Once record 0 is gone, record 1 is radio 2, so deleting by
  // number alone would take the wrong radio. The change is made after the first F7, while the
  // confirmation is already pending, which is the latest moment before the deletion.
  MakeArchive(archive, 3);
  keys.Press(kKeyDown)
      .Press(F(7))
      .Then([&] {
        ArchiveIndex other;
        other.OpenArchive(archive.path().string());
        ASSERT_EQ(other.DeleteIndexRecord(0), 0);
      })
      .Press(F(7))
      .Press(F(10));
  Run(Maintenance::kDelete);
  // Radio 0 is missing through the other index object alone; both radios that the screen could
  // have hit are still there.
  EXPECT_EQ(Serials(archive), (std::vector<std::string>{NumberedSerial(1), NumberedSerial(2)}));
  EXPECT_TRUE(std::filesystem::exists(archive / FileOf(2)));
  EXPECT_TRUE(SawStatus("Archive File -NOT- Deleted.", " The Archive Changed; Listed Again."));
}

// RESTORE copies from the backup to the working archive. Radio 1 is already record 1 of the
// target, so its record has to be overwritten in place: the count stays 3 and its neighbours keep
// their positions and values.
TEST_F(FileMaintenanceTest, RestoringAKnownRadioKeepsItsPlaceAndTakesTheBackupsValues) {
  MakeArchive(archive, 3);
  // Zero radios still gives the folder an index, one without records, to which the single backup
  // record is then added.
  MakeArchive(backup, 0);
  {
    ArchiveIndex index;
    index.OpenArchive(backup.path().string());
    ArchiveIndexEntry e = zn::testing::SampleEntry(NumberedSerial(1), "NEW OWNER", "01-15-2027");
    // Index fields have a fixed length, so text is brought to that length with Fit both when a
    // record is built and when one read back is compared.
    e.model = Fit("V24QRN5PB1_W", kModelLength);
    ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0);
  }
  // The mark makes the backup's image recognisable, so finding it in the archive afterwards proves
  // that the data file was copied along with the record.
  WriteBytes(backup / FileOf(1), Marked(0x5A));
  keys.Then([&] {
        EXPECT_EQ(TagLine(), " :REST ARCH");
        EXPECT_EQ(BodyAt(1, 1, 12), "Source Path:");
        EXPECT_EQ(BodyAt(1, 2, 12), "Target Path:");
        // The configured backup folder is the source and the archive folder the target here;
        // UPDATE uses the two the other way round.
        EXPECT_EQ(FolderText(BodyAt(15, 1, 64)), backup.path().string());
        EXPECT_EQ(FolderText(BodyAt(15, 2, 64)), archive.path().string());
        EXPECT_EQ(Slot(1), NumberedSerial(1));
      })
      .Press(F(7))
      .Press(F(10));
  Run(Maintenance::kRestore);
  const IndexPage records = Records(archive);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].serial, NumberedSerial(1));
  EXPECT_EQ(records[1].customer, Fit("NEW OWNER", kCustomerLength));
  EXPECT_EQ(records[1].date, "01-15-2027");
  EXPECT_EQ(records[1].model, Fit("V24QRN5PB1_W", kModelLength));
  // A neighbouring record is checked too, since a write at the wrong record position would damage
  // it without changing the count.
  EXPECT_EQ(records[0].customer, Fit("CUST 0", kCustomerLength));
  EXPECT_EQ(ReadBytes(archive / FileOf(1)), Marked(0x5A));
  EXPECT_TRUE(SawStatus("Archive Updated OK."));
}

// UPDATE copies from the working archive to the backup. A serial number the target does not know
// gets a new record at the end, so copying radio 0 and then radio 1 gives the target the same
// order as the source.
TEST_F(FileMaintenanceTest, UpdatingAnEmptyBackupAppendsEachRadio) {
  MakeArchive(archive, 2);
  MakeArchive(backup, 0);
  keys.Then([&] { EXPECT_EQ(TagLine(), " :UPD BACK"); })
      .Press(F(7))
      .Press(kKeyDown)
      .Press(F(7))
      .Press(F(10));
  Run(Maintenance::kUpdate);
  EXPECT_EQ(Serials(backup), Serials(archive));
  for (int n : {0, 1}) EXPECT_EQ(ReadBytes(backup / FileOf(n)), ReadBytes(archive / FileOf(n)));
  // Compares the complete records, so model, customer and date must have come across as well as
  // the serial numbers.
  EXPECT_EQ(Records(backup), Records(archive));
}

// `target` turns the source path into the text entered as target path. A plain function pointer is
// enough because the lambdas capture nothing.
struct SameFolderCase {
  const char* name;
  std::string (*target)(const std::filesystem::path& source);
};

class SameFolderTest : public FileMaintenanceTest,
                       public ::testing::WithParamInterface<SameFolderCase> {};

// Copying a folder onto itself would replace each file by itself at best: refused however the
// target names the source.
TEST_P(SameFolderTest, IsRefusedAndNothingChanges) {
  MakeArchive(archive, 1);
  // The link lives in the backup's temporary folder, which the case table cannot know. It is made
  // in each case, but only the case named "link" uses it: the line after the general SetText
  // replaces the target text with it.
  const std::filesystem::path link = backup / "link";
  std::filesystem::create_directory_symlink(archive.path(), link);
  rs.config.backup_path.SetText(GetParam().target(archive.path()));
  if (std::string(GetParam().name) == "link") rs.config.backup_path.SetText(link.string());
  const Bytes index = Index(archive);
  const Bytes file = ReadBytes(archive / FileOf(0));
  keys.Press(F(7)).Press(F(10));
  Run(Maintenance::kUpdate);
  EXPECT_TRUE(
      SawStatus("Can not Update an Archive to itself.", "Source and Target paths are identical."));
  EXPECT_EQ(Index(archive), index);
  EXPECT_EQ(ReadBytes(archive / FileOf(0)), file);
  // The full folder listing also rules out a temporary file left behind by a copy that was started
  // before the refusal.
  EXPECT_EQ(zn::testing::FolderNames(archive.path()),
            (std::vector<std::string>{FileOf(0), "ZN410M.DBF"}));
}

// Each entry names the same folder in a way that a comparison of the texts would miss, except the
// first. For a source /a/b, "dot_dot" gives /a/b/../b. The backslash has to be taken as a path
// separator, although POSIX systems allow it as an ordinary character in names.
INSTANTIATE_TEST_SUITE_P(
    Spellings, SameFolderTest,
    ::testing::Values(
        SameFolderCase{"same_text", [](const std::filesystem::path& p) { return p.string(); }},
        SameFolderCase{"dot_slash",
                       [](const std::filesystem::path& p) { return p.string() + "/./"; }},
        SameFolderCase{"backslash",
                       [](const std::filesystem::path& p) { return p.string() + "\\"; }},
        SameFolderCase{
            "dot_dot",
            [](const std::filesystem::path& p) { return (p / ".." / p.filename()).string(); }},
        SameFolderCase{"link", [](const std::filesystem::path& p) { return p.string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two folders whose indexes are one file are one archive: an UPDATE through the backup's index
// would list there a radio whose file it does not hold.
TEST_F(FileMaintenanceTest, ABackupIndexThatIsTheArchivesIndexIsRefused) {
  // The two folders really differ here, so comparing folders is not enough. Resolving paths
  // exposes the symbolic link but not the hard link, where both names are equal; that one shows
  // only when the identity of the files themselves is compared.
  const struct {
    const char* name;
    void (*make)(const std::filesystem::path& index, const std::filesystem::path& other);
  } cases[] = {
      {"symbolic link",
       [](const auto& index, const auto& other) { std::filesystem::create_symlink(index, other); }},
      {"hard link", [](const auto& index,
                       const auto& other) { std::filesystem::create_hard_link(index, other); }},
  };
  for (const auto& c : cases) {
    zn::testing::TempDir working;
    zn::testing::TempDir other;
    MakeArchive(working, 1);
    c.make(working / "ZN410M.DBF", other / "ZN410M.DBF");
    rs.config.archive_path.SetText(working.path().string());
    rs.config.backup_path.SetText(other.path().string());
    const Bytes index = Index(working);
    // Status lines accumulate over the loop. Without clearing them, the refusal of the first case
    // would satisfy the check of the second.
    display.statuses.clear();
    keys.Press(F(7)).Press(F(10));
    Run(Maintenance::kUpdate);
    EXPECT_TRUE(
        SawStatus("Can not Update an Archive to itself.", "Source and Target paths are identical."))
        << c.name << ::testing::PrintToString(display.statuses);
    EXPECT_EQ(Index(working), index) << c.name;
    // The linked index is the sole entry, so the radio's data file was not copied before the
    // refusal.
    EXPECT_EQ(zn::testing::FolderNames(other.path()), std::vector<std::string>{"ZN410M.DBF"})
        << c.name;
  }
}

// Only a regular file of the source folder that decodes as a codeplug is copied: a link to a file
// outside the folder (however good an image it holds), a folder, or an image's length of other
// bytes is refused with the reason, and the target gets neither a file nor a record.
TEST_F(FileMaintenanceTest, ASourceFileThatIsNoCodeplugOfTheFolderIsNotCopied) {
  zn::testing::TempDir outside;
  // The image outside is a good one, so the link case can be refused only because it is a link and
  // not because of its content.
  WriteBytes(outside / "radio.dat", Marked(7));
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  } cases[] = {
      {"link to an image outside",
       [&](const auto& file) { std::filesystem::create_symlink(outside / "radio.dat", file); },
       " A Link: Links Are Not Followed."},
      {"folder", [](const auto& file) { std::filesystem::create_directory(file); },
       " Not A Regular File."},
      {"no codeplug", [](const auto& file) { WriteBytes(file, Bytes(kSavedImageSize, 0x5A)); },
       " Not A Codeplug Image."},
  };
  for (const auto& c : cases) {
    zn::testing::TempDir working;
    zn::testing::TempDir target;
    // With false the index lists the radio but no data file is written, which leaves the name free
    // for the object the case creates there.
    MakeArchive(working, 1, false);
    MakeArchive(target, 0);
    c.make(working / FileOf(0));
    rs.config.archive_path.SetText(working.path().string());
    rs.config.backup_path.SetText(target.path().string());
    const Bytes index = Index(target);
    display.statuses.clear();
    keys.Press(F(7)).Press(F(10));
    Run(Maintenance::kUpdate);
    EXPECT_TRUE(SawStatus("Archive File -NOT- Updated.", c.reason))
        << c.name << ::testing::PrintToString(display.statuses);
    // The refusal must not be followed by the success message either, which a missing return after
    // the check would cause.
    EXPECT_FALSE(SawStatus("Archive Updated OK.")) << c.name;
    EXPECT_EQ(Index(target), index) << c.name;
    EXPECT_EQ(zn::testing::FolderNames(target.path()), std::vector<std::string>{"ZN410M.DBF"})
        << c.name;
  }
}

// The wording follows the operation: Restore here, Update in the other tests. The trailing slash
// makes the two path texts differ while the folder stays the same.
TEST_F(FileMaintenanceTest, RestoringOntoItselfHasItsOwnRefusal) {
  MakeArchive(backup, 1);
  rs.config.archive_path.SetText(backup.path().string() + "/");
  keys.Press(F(7)).Press(F(10));
  Run(Maintenance::kRestore);
  EXPECT_TRUE(
      SawStatus("Can not Restore an Archive to itself.", "Source and Target paths are identical."));
  EXPECT_EQ(Serials(backup).size(), 1u);
}

// A 2,560-byte file needs (2560 / 512 + 3) x 512 = 4,096 free bytes in the target folder.
TEST_F(FileMaintenanceTest, TheTargetNeedsRoomForTheFileAndThreeSectorsMore) {
  // `free` is what the system reports as free bytes. An empty value means that the space is not
  // known, and then the copy goes ahead instead of being refused.
  struct Case {
    std::optional<std::uint64_t> free;
    bool copied;
  };
  // 4095 and 4096 lie on either side of the limit, so a comparison that is off by one fails one of
  // the two passes.
  for (const Case c : {Case{4095, false}, Case{4096, true}, Case{std::nullopt, true}}) {
    zn::testing::TempDir target;
    MakeArchive(archive, 1);
    MakeArchive(target, 0);
    rs.config.backup_path.SetText(target.path().string());
    // The hook replaces the question to the real disk and also checks that the space is asked for
    // the target folder, not the source. It captures locals of this pass by reference, which holds
    // because each pass installs a new hook before it calls Run.
    hooks.free_bytes = [&](const std::filesystem::path& folder) {
      EXPECT_EQ(folder, FolderPath(target.path().string()));
      return c.free;
    };
    display.statuses.clear();
    keys.Press(F(7)).Press(F(10));
    Run(Maintenance::kUpdate);
    const std::string context = c.free ? std::to_string(*c.free) : "unknown";
    EXPECT_EQ(Records(target).size(), c.copied ? 1u : 0u) << context;
    EXPECT_EQ(std::filesystem::exists(target / FileOf(0)), c.copied) << context;
    EXPECT_EQ(SawStatus("Insufficient Disk Space:", "  Enter New Path OR Insert New Disk"),
              !c.copied)
        << context;
    // `archive` outlives the pass while `target` does not; removing the index lets the next
    // MakeArchive begin without the records of this one.
    std::filesystem::remove(archive / "ZN410M.DBF");
  }
}

// A record alone is not enough to copy a radio. Radio 0 has no file and radio 1 an empty one, and
// both are refused in the same way, before the target gets anything.
TEST_F(FileMaintenanceTest, ARadioWithoutItsDataFileIsNotInTheArchive) {
  MakeArchive(archive, 2, false);
  MakeArchive(backup, 0);
  WriteBytes(archive / FileOf(1), {});  // an empty file is no image either
  keys.Press(F(7)).Press(kKeyDown).Press(F(7)).Press(F(10));
  Run(Maintenance::kUpdate);
  EXPECT_TRUE(SawStatus("S/N Not In Archive."));
  EXPECT_EQ(Records(backup).size(), 0u);
  // One beep for each of the two refused radios.
  EXPECT_EQ(display.beeps, 2);
}

// The backup folder exists but has no index. UPDATE must neither create one nor leave a data file
// there that no index lists, so the folder has to stay empty.
TEST_F(FileMaintenanceTest, ATargetWithoutAnIndexIsNotWrittenTo) {
  MakeArchive(archive, 1);
  keys.Press(F(7)).Press(F(10));
  Run(Maintenance::kUpdate);
  EXPECT_TRUE(SawStatus("Archive File Not Found", "No such file or directory"));
  EXPECT_TRUE(zn::testing::FolderNames(backup.path()).empty());
}

// One injected failure: `step` is the file operation that fails, `error` the errno value it fails
// with, and `box_line` the text the critical-error box must then show.
struct TargetFault {
  const char* name;
  FileStep step;
  int error;
  const char* box_line;
};

class TargetFaultTest : public FileMaintenanceTest,
                        public ::testing::WithParamInterface<TargetFault> {};

// The copy stops with the critical-error box; given up with F10, the user is told and the
// target keeps its old file and record, the source is untouched.
TEST_P(TargetFaultTest, LeavesTheTargetAndTheSourceAsTheyWere) {
  MakeArchive(archive, 1);
  MakeArchive(backup, 1);
  // The old file of the target gets its own mark, so the check at the end can tell it from a copy
  // of the source.
  WriteBytes(backup / FileOf(0), Marked(0x11));
  const Bytes target_index = Index(backup);
  const Bytes source_index = Index(archive);
  const Bytes source_file = ReadBytes(archive / FileOf(0));
  // Called before file steps with the path concerned: 0 lets the step proceed, another value makes
  // it fail with that errno. The path test limits the fault to the target's data file, so reading
  // the source works normally.
  FileFaults faults{[&](FileStep step, const std::filesystem::path& p) {
    const bool target = p.parent_path() == backup.path() && p.filename() == FileOf(0);
    return target && step == GetParam().step ? GetParam().error : 0;
  }};
  // The hooks hold a plain pointer, so `faults` has to stay alive until Run returns.
  hooks.faults = &faults;
  // The first F10 answers the error box and gives up the copy; the second one leaves the screen.
  keys.Press(F(7))
      .Then([&] { EXPECT_NE(Screen().find(GetParam().box_line), std::string::npos) << Screen(); })
      .Press(F(10))
      .Press(F(10));
  Run(Maintenance::kUpdate);
  EXPECT_TRUE(SawStatus("Archive File -NOT- Updated."))
      << ::testing::PrintToString(display.statuses);
  EXPECT_EQ(ReadBytes(backup / FileOf(0)), Marked(0x11));
  EXPECT_EQ(Index(backup), target_index);
  EXPECT_EQ(Index(archive), source_index);
  EXPECT_EQ(ReadBytes(archive / FileOf(0)), source_file);
  EXPECT_EQ(zn::testing::FolderNames(backup.path()),
            (std::vector<std::string>{FileOf(0), "ZN410M.DBF"}));  // no temporary file stays
}

// The failures strike at different stages. A read-only disk stops the copy when the file is
// created, whereas a full disk stops it during writing, when something has already been created
// that must be cleared away again.
INSTANTIATE_TEST_SUITE_P(
    Faults, TargetFaultTest,
    ::testing::Values(TargetFault{"full", FileStep::kWrite, ENOSPC, "Disk Full;"},
                      TargetFault{"read_only", FileStep::kCreate, EROFS,
                                  "Attempt to Write to WRITE PROTECTED Disk;"}),
    [](const auto& info) { return std::string(info.param.name); });

// F4 edits the target path. A folder that does not exist is refused and the field asks again, so
// the second TypePath goes into the same prompt without another F4. The F7 that follows must copy
// to the new folder and leave the old target empty.
TEST_F(FileMaintenanceTest, ChangedPathsAreKeptForTheRunAndTheNewTargetIsUsed) {
  MakeArchive(archive, 1);
  zn::testing::TempDir other;
  MakeArchive(other, 0);
  keys.Press(F(4)).Then([&] { EXPECT_EQ(PromptLine(1), "Enter Path Name."); });
  TypePath((other.path() / "missing").string());  // refused: asked again
  keys.Then([&] { EXPECT_EQ(StatusLine(1), "PATH Does NOT Exist."); });
  TypePath(other.path().string());
  keys.Press(F(7)).Press(F(10));
  Run(Maintenance::kUpdate);
  EXPECT_EQ(Serials(other), std::vector<std::string>{NumberedSerial(0)});
  EXPECT_TRUE(zn::testing::FolderNames(backup.path()).empty());
  // The target was edited, so the backup path in the configuration changes with it; the source
  // path has to stay as it was.
  EXPECT_EQ(FolderText(rs.config.backup_path.Text()), other.path().string());
  EXPECT_EQ(FolderText(rs.config.archive_path.Text()), archive.path().string());
}

// F10 inside the field ends the editing and drops the typed text, but it does not leave the
// screen. The F7 after it still copies, and the record arrives in the old target.
TEST_F(FileMaintenanceTest, F10OnTheTargetPathKeepsTheTargetItHad) {
  MakeArchive(archive, 1);
  MakeArchive(backup, 0);
  keys.Press(F(4)).Type("/elsewhere").Press(F(10)).Press(F(7)).Press(F(10));
  Run(Maintenance::kUpdate);
  EXPECT_EQ(Serials(backup), std::vector<std::string>{NumberedSerial(0)});
  EXPECT_EQ(FolderText(rs.config.backup_path.Text()), backup.path().string());
}

// CREATE Directory Path.
class MakePathTest : public FileMaintenanceTest {
 protected:
  // Runs the whole screen once: it checks that the field starts with the archive path, types the
  // new path and leaves with F10. Creating a folder must not switch the archive in use, so the
  // configured path is compared afterwards. The path is subject to the 64-character limit of
  // TypePath.
  void MakeAt(const std::filesystem::path& path) {
    keys.Then([&] {
      EXPECT_EQ(TagLine(), " :MAKE PATH");
      EXPECT_EQ(BodyAt(1, 1, 10), "Path Name:");
      EXPECT_EQ(FolderText(BodyAt(15, 1, 64)), archive.path().string());
    });
    TypePath(path.string());
    keys.Press(F(10));
    MakeArchivePath(rs, shell::KeyBarSet{2}, hooks);
    EXPECT_EQ(FolderText(rs.config.archive_path.Text()), archive.path().string());
  }
};

TEST_F(MakePathTest, ANewFolderGetsAnEmptyIndex) {
  MakeAt(archive / "NEW");
  EXPECT_TRUE(SawStatus("Directory Created"));
  // An index without records consists of its header alone, 194 bytes.
  EXPECT_EQ(std::filesystem::file_size(archive / "NEW" / "ZN410M.DBF"), 194u);
  ArchiveIndex index;
  // kArchiveEmpty means that the new file was recognised as an index holding no radio, which a
  // damaged or missing one would not give.
  EXPECT_EQ(index.OpenArchive((archive / "NEW").string()).result, kArchiveEmpty);
  EXPECT_EQ(display.beeps, 0);
}

// The byte comparison matters here: writing a fresh index over the existing one would lose both
// radios while the folder itself still looked right.
TEST_F(MakePathTest, AnExistingFolderIsReportedAndItsIndexLeftAlone) {
  MakeArchive(archive, 2);
  const Bytes index = Index(archive);
  MakeAt(archive.path());
  EXPECT_TRUE(SawStatus("Directory Already Exists"));
  EXPECT_EQ(Index(archive), index);
  EXPECT_EQ(display.beeps, 1);
}

// The index is made only together with a new folder. One that was there before is left as found,
// even when it has no index.
TEST_F(MakePathTest, AnExistingFolderWithoutAnIndexGetsNone) {
  MakeAt(backup.path());
  EXPECT_TRUE(SawStatus("Directory Already Exists"));
  EXPECT_TRUE(zn::testing::FolderNames(backup.path()).empty());
}

// Every failure that is not an existing folder says so, with the system's reason.
TEST_F(MakePathTest, OtherFailuresAreNeverReportedAsAnExistingFolder) {
  WriteBytes(archive / "PLAIN", {1, 2, 3});
  struct Case {
    std::filesystem::path path;
    int injected;
    std::string reason;
  };
  // The first two paths fail by themselves: one names a plain file, the other lies below a folder
  // that does not exist and is not created on the way. Permission and read-only errors are
  // injected, because a real permission error would depend on the user running the tests.
  const Case cases[] = {
      {archive / "PLAIN", 0, " Not a directory"},
      {archive / "NO" / "PARENT", 0, " No such file or directory"},
      {archive / "DENIED", EACCES, " Permission denied"},
      {archive / "PROTECTED", EROFS, " Read-only file system"},
  };
  for (const Case& c : cases) {
    // Returning 0 for the cases without an injected error leaves the real system call to fail.
    FileFaults faults{[&](FileStep step, const std::filesystem::path& p) {
      return step == FileStep::kCreate && p == c.path ? c.injected : 0;
    }};
    hooks.faults = &faults;
    display.statuses.clear();
    MakeAt(c.path);
    EXPECT_TRUE(SawStatus("Not A Valid Entry.", c.reason)) << c.path;
    EXPECT_FALSE(SawStatus("Directory Already Exists")) << c.path;
  }
  // After all four attempts the plain file is still the only entry, so no failed attempt left a
  // folder or part of one.
  EXPECT_EQ(zn::testing::FolderNames(archive.path()), std::vector<std::string>{"PLAIN"});
}

// Folder and index are made in two steps. The fault matches the index name only, so the first step
// succeeds and the second fails; the status lines report both results, and the new folder is not
// taken back.
TEST_F(MakePathTest, AFolderWhoseIndexCannotBeMadeIsReportedAsSuch) {
  FileFaults faults{[&](FileStep step, const std::filesystem::path& p) {
    return step == FileStep::kCreate && p.filename() == "ZN410M.DBF" ? EIO : 0;
  }};
  hooks.faults = &faults;
  MakeAt(archive / "NEW");
  EXPECT_TRUE(SawStatus("Directory Created", "Archive NOT Created"));
  EXPECT_TRUE(std::filesystem::is_directory(archive / "NEW"));
}

// F3 and Home are each refused with a beep while the screen goes on waiting, so the F10 behind
// them is still read.
TEST_F(MakePathTest, OtherKeysAreNotValid) {
  keys.Press(F(3))
      .Then([&] { EXPECT_EQ(StatusLine(1), "Not A Valid Entry."); })
      .Press(kKeyHome)
      .Press(F(10));
  MakeArchivePath(rs, shell::KeyBarSet{2}, hooks);
  EXPECT_EQ(display.beeps, 2);
  EXPECT_EQ(keys.remaining(), 0u);
}

}  // namespace
}  // namespace zn::archive
