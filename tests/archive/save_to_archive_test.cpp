/*
 * Plays scripted keys into the screen that saves a codeplug to the archive, and checks what ends
 * up on the screen, in the folders and in the program's state. A test first queues its keys, with
 * Then callbacks that look at the screen between two presses, and Save() afterwards runs the
 * screen on that queue. Disk errors, free space and missing locks are put in through hooks, which
 * must be set before Save() is called. The image, clock, folders and hooks last through a test, so
 * a second Save() meets what the first one left.
 */
#include "archive/save_to_archive.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "archive/archive_folder.h"
#include "archive_screen_fixture.h"
#include "shell/key_code.h"

namespace zn::archive {
namespace {

using platform::kKeyEnter;
using platform::kKeyEsc;
using zn::testing::Bytes;
using zn::testing::FolderNames;
using zn::testing::ReadBytes;

// Adds to the screen fixture only the bytes a data file is compared with.
class SaveToArchiveTest : public ArchiveScreenTest {
 protected:
  // Reads the raw bytes as they are at the call. The save encodes the fields into them, so a
  // change to image.personality shows here only after the next Save(), and an earlier image has to
  // be copied out before that.
  Bytes Image() const { return Bytes(image.raw.begin(), image.raw.begin() + 2560); }
};

TEST_F(SaveToArchiveTest, ANewRadioGoesIntoANewIndexWithItsCustomer) {
  // The folder has no index yet, so the screen begins with box 9, which offers to create one; F2
  // accepts.
  keys.Then([&] { EXPECT_NE(Screen().find("Msg 9 line 1"), std::string::npos) << Screen(); })
      .Press(F(2))
      .Then([&] {
        EXPECT_EQ(TagLine(), " :SAVE FILE");
        EXPECT_EQ(BodyAt(22, 3, 34), "SAVE CODEPLUG DATA TO ARCHIVE FILE");
        EXPECT_EQ(BodyAt(22, 4, 34), std::string(34, '\xC4'));
        EXPECT_EQ(BodyAt(25, 6, 30), "Model #:      V58QRN5PB4_W    ");
        EXPECT_EQ(BodyAt(25, 7, 24), "Serial #:     776ABCD123");
        EXPECT_EQ(BodyAt(25, 8, 14), "Customer ID:  ");
        EXPECT_EQ(BodyAt(1, 1, 14), "Archive Path: ");
        EXPECT_EQ(PromptLine(1), "Enter OPTIONAL Customer Name or ID;");
        EXPECT_EQ(PromptLine(2), " Press F8 To Save File.");
        EXPECT_EQ(StatusLine(1), "S/N Not In Archive.");
      })
      .Type("ACME TAXI")
      .Press(kKeyEnter)
      .Then([&] { EXPECT_EQ(BodyAt(30, 11, 21), "Press F8 to SAVE File"); })
      .Press(F(8));
  const shell::KeyDone done = Save();
  // Text fields are stored at full width: the nine characters of "ACME TAXI" are followed by six
  // blanks, fifteen in all. The date is that of the fixture's clock.
  const IndexPage records = Records(archive);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].serial, "776ABCD123");
  EXPECT_EQ(records[0].model, "V58QRN5PB4_W    ");
  EXPECT_EQ(records[0].customer, "ACME TAXI      ");
  EXPECT_EQ(records[0].date, "12-22-2026");
  EXPECT_EQ(file_name, "A776ABCD.123");
  EXPECT_EQ(ReadBytes(archive / "A776ABCD.123"), Image());
  // Only a completed save clears the mark of unsaved changes; the failing saves further down check
  // that it stays.
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_EQ(done, shell::KeyDone::kRedraw);
  // No key left over shows that the screen asked for exactly the keys scripted, with no question
  // skipped.
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(SaveToArchiveTest, SavingAgainUpdatesTheRecordAndKeepsThePreviousImage) {
  // Makes an index with no records, so the screen opens without box 9 and the keys can start at
  // the customer field.
  MakeArchive(archive, 0);
  keys.Type("FIRST").Press(F(8));
  Save();
  const Bytes first = Image();
  image.personality.model_number = "V58QRN5PB1_W";  // the radio came back with another model
  // Moves the date on, so the record's new date shows that the second save updated it.
  clock.SetLocalTime({2027, 1, 15, 10, 0, 0});
  keys.Then([&] {
        EXPECT_EQ(StatusLine(1), "S/N Already In Archive.");
        EXPECT_EQ(BodyAt(39, 8, 15), "FIRST          ");  // the stored customer, for editing
      })
      .Press(F(8));
  Save();
  // Home goes to the start of the field, and fifteen blanks then type over its whole width. The
  // stored customer is offered as a default only: blanks replace it and do not bring it back.
  keys.Then([&] { EXPECT_EQ(BodyAt(39, 8, 15), "FIRST          "); })
      .Press(platform::kKeyHome)
      .Type(std::string(15, ' '))  // an emptied field saves blanks
      .Press(F(8));
  Save();
  const IndexPage records = Records(archive);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].model, "V58QRN5PB1_W    ");
  EXPECT_EQ(records[0].date, "01-15-2027");
  EXPECT_EQ(records[0].customer, std::string(15, ' '));
  // The second and third saves encode the same image, so the A file and the B file are equal here.
  // One previous version is kept, and the first image is gone after the third save.
  EXPECT_EQ(ReadBytes(archive / "A776ABCD.123"), Image());
  EXPECT_EQ(ReadBytes(archive / "B776ABCD.123"), Image());  // the second save's image
  // Without this the B file could still be the first image and the line above would pass all the
  // same.
  EXPECT_NE(first, Image());
  EXPECT_EQ(FolderNames(archive.path()),
            (std::vector<std::string>{"A776ABCD.123", "B776ABCD.123", "ZN410M.DBF"}));
}

// The first F8 saves to the working archive, the second starts the copy to the backup folder. That
// folder has no index yet, so box 9 comes up once more, this time for the backup.
TEST_F(SaveToArchiveTest, OnAFixedDiskTheBackupProcedureFollows) {
  fixed_disk = true;
  MakeArchive(archive, 0);
  keys.Press(F(8))
      .Then([&] {
        EXPECT_EQ(TagLine(), " :SAVE FILE:BACKUP");
        EXPECT_EQ(BodyAt(30, 3, 21), "FILE BACKUP PROCEDURE");
        EXPECT_EQ(BodyAt(4, 5, 4), "STEP");
        EXPECT_EQ(BodyAt(4, 6, 4), std::string(4, '\xC4'));
        EXPECT_EQ(BodyAt(1, 1, 14), "Backup  Path: ");
        EXPECT_EQ(BodyLine(7), "    1   Install BACKUP Diskette In Disk Drive");
        EXPECT_EQ(BodyLine(8),
                  "    2   Press F8 to BACKUP File (or F10 To Abort BACKUP Procedure)");
        EXPECT_EQ(Trimmed(24),
                  "HELP    CHANGE                                            MAKE"
                  "            ABORT")
            << Screen();
      })
      .Press(F(8))
      .Press(F(2));  // error-message box 9: create the backup index
  Save();
  EXPECT_EQ(Records(backup).size(), 1u);
  EXPECT_EQ(ReadBytes(backup / "A776ABCD.123"), Image());
  // The backup gets the current image only; no B file is made, as there was no earlier one in that
  // folder.
  EXPECT_EQ(FolderNames(backup.path()), (std::vector<std::string>{"A776ABCD.123", "ZN410M.DBF"}));
  EXPECT_EQ(file_name, "A776ABCD.123");
}

// The first F8 has already written the image and its record to the working archive, so F10 gives
// up the backup alone and undoes nothing.
TEST_F(SaveToArchiveTest, AbortingTheBackupLeavesTheWorkingSaveInPlace) {
  fixed_disk = true;
  MakeArchive(archive, 0);
  keys.Press(F(8)).Press(F(10));
  Save();
  EXPECT_EQ(Records(archive).size(), 1u);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_TRUE(FolderNames(backup.path()).empty());
  // The file name is handed back only when the whole procedure is carried through: after an abort
  // it is still the placeholder, though the working archive has the file.
  EXPECT_EQ(file_name, kPlaceholderName);
}

TEST_F(SaveToArchiveTest, OnADiskettteNoBackupIsOffered) {
  MakeArchive(archive, 0);
  keys.Press(F(8));  // nothing more: a backup screen would run out of keys
  Save();
  EXPECT_EQ(Records(archive).size(), 1u);
  EXPECT_EQ(keys.remaining(), 0u);
}

// Where the folder's file system keeps no locks the save still works, and the status lines say
// once, for two seconds as the folder is opened, that two PCs must not save there at once.
TEST_F(SaveToArchiveTest, AFolderWithoutLocksIsToldWhenItIsOpened) {
  MakeArchive(archive, 0);
  FileFaults faults;
  // Reports every path as one without locks, which stands for a file system that keeps none.
  faults.no_locks = [](const std::filesystem::path&) { return true; };
  hooks.faults = &faults;
  keys.Press(F(8));
  Save();
  EXPECT_EQ(Records(archive).size(), 1u);
  int told = 0;
  // The recorded status holds both lines with a bar between them. Counting them, rather than
  // looking for one, shows that the message is not repeated when the save goes to the index again.
  for (const std::string& shown : display.statuses) {
    told += shown == "Folder Keeps No File Locks:| Save From One PC At A Time." ? 1 : 0;
  }
  EXPECT_EQ(told, 1);
}

// The counterpart of the test above: with the hook left out, the message must not appear.
TEST_F(SaveToArchiveTest, ALocalFolderSaysNothingOfLocks) {
  MakeArchive(archive, 0);
  keys.Press(F(8));
  Save();
  EXPECT_FALSE(SawStatus("Folder Keeps No File Locks:", " Save From One PC At A Time."));
}

// The box comes before anything is asked of the folder, so there is no box 9 although the folder
// has no index, and one key ends the screen.
TEST_F(SaveToArchiveTest, NoCodeplugInMemoryShowsBox12) {
  rs.codeplug_state = shell::NoCodeplug;
  keys.Then([&] { EXPECT_NE(Screen().find("Msg 12 line 1"), std::string::npos); }).Press(F(2));
  Save();
  EXPECT_TRUE(FolderNames(archive.path()).empty());
}

// Two separate questions are declined: the first F10 refuses the index and leads to the path line,
// the second leaves that line and the screen.
TEST_F(SaveToArchiveTest, RefusingTheNewIndexEditsThePathAndF10Leaves) {
  keys.Press(F(10))  // box 9: do not create
      .Then([&] { EXPECT_EQ(PromptLine(1), "Enter Path Name."); })
      .Press(F(10));
  Save();
  EXPECT_TRUE(FolderNames(archive.path()).empty());
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  EXPECT_EQ(file_name, kPlaceholderName);
}

// A folder under the index's name is no missing index: no index is offered in its place (its
// creation could only fail), the status lines say what is there and the path is edited again.
TEST_F(SaveToArchiveTest, AFolderUnderTheIndexNameIsNotOfferedANewIndex) {
  // Opening this name fails although something is there, which is the case to be told apart from a
  // name that does not exist.
  std::filesystem::create_directory(archive / "ZN410M.DBF");
  keys.Then([&] {
        EXPECT_EQ(Screen().find("Msg 9 line 1"), std::string::npos) << Screen();
        EXPECT_EQ(StatusLine(1), "Archive File Is Not A Regular File");
        EXPECT_EQ(StatusLine(2), " It Is A Folder.");
        EXPECT_EQ(PromptLine(1), "Enter Path Name.");
      })
      .Press(F(10));
  Save();
  EXPECT_EQ(FolderNames(archive.path()), std::vector<std::string>{"ZN410M.DBF"});
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  EXPECT_EQ(file_name, kPlaceholderName);
}

TEST_F(SaveToArchiveTest, AMissingPathIsEditedAndKept) {
  MakeArchive(backup, 0);
  // The path names a folder that does not exist; it must not be created by the save.
  rs.config.archive_path.SetText((archive / "nowhere").string());
  keys.Then([&] {
        EXPECT_EQ(StatusLine(1), "PATH Does NOT Exist.");
        EXPECT_EQ(PromptLine(1), "Enter Path Name.");
      })
      .Press(platform::kKeyHome)
      .Type(backup.path().string() + std::string(30, ' '))
      .Press(kKeyEnter)
      .Press(F(8));
  Save();
  EXPECT_EQ(Records(backup).size(), 1u);
  // The corrected path is kept in the configuration, so the next save starts from it. FolderText
  // takes off the blanks that fill the field.
  EXPECT_EQ(FolderText(rs.config.archive_path.Text()), backup.path().string());
  EXPECT_GE(display.beeps, 1);
}

TEST_F(SaveToArchiveTest, AFullMediumAsksForAnotherPathOrDisk) {
  MakeArchive(archive, 0);
  MakeArchive(backup, 0);
  // The two folders lie on either side of the limit: 2,619 bytes are one too few and are refused,
  // 2,620 are just enough.
  hooks.free_bytes = [&](const std::filesystem::path& folder) -> std::optional<std::uint64_t> {
    return folder == archive.path() ? 2619 : 2620;  // an image and its index record need 2,620
  };
  keys.Then([&] {
        EXPECT_EQ(StatusLine(1), "Insufficient Disk Space:");
        EXPECT_EQ(StatusLine(2), "  Enter New Path OR Insert New Disk");
        EXPECT_EQ(PromptLine(1), "Enter Path Name.");
      })
      .Press(platform::kKeyHome)
      .Type(backup.path().string() + std::string(30, ' '))
      .Press(kKeyEnter)
      .Press(F(8));
  Save();
  // Space is checked before anything is written, so the first folder's index has no record of the
  // attempt.
  EXPECT_EQ(Records(archive).size(), 0u);
  EXPECT_EQ(Records(backup).size(), 1u);
  EXPECT_EQ(display.beeps, 1);
}

TEST_F(SaveToArchiveTest, AFailedCreationIsReportedAndAskedAgain) {
  // The first member of FileFaults is the callback asked before each file step; an errno value
  // makes the step fail, 0 lets it run. Only the creation of the index fails here.
  FileFaults faults{[](FileStep step, const std::filesystem::path& p) {
    return step == FileStep::kCreate && p.filename() == "ZN410M.DBF" ? EACCES : 0;
  }};
  hooks.faults = &faults;
  keys.Press(F(2))                                                                 // box 9: create
      .Then([&] { EXPECT_NE(Screen().find("Msg 9 line 1"), std::string::npos); })  // asked again
      .Press(F(10))
      .Press(F(10));  // and leave the path
  Save();
  // The text of the system's error is part of the message, so the user can tell a missing
  // permission from other causes.
  EXPECT_TRUE(SawStatus("File not created Permission denied", "Error occurred in creation"));
  EXPECT_TRUE(FolderNames(archive.path()).empty());
  EXPECT_EQ(keys.remaining(), 0u);
}

// A write-protected medium gets a box with a choice, where the missing permission in the test
// above gave only a status message. Giving up in that box then takes the same way back through box
// 9 and the path line.
TEST_F(SaveToArchiveTest, ACreationOnAWriteProtectedMediumShowsItsBox) {
  FileFaults faults{[](FileStep step, const std::filesystem::path& p) {
    return step == FileStep::kCreate && p.filename() == "ZN410M.DBF" ? EROFS : 0;
  }};
  hooks.faults = &faults;
  keys.Press(F(2))  // box 9: create
      .Then([&] {
        EXPECT_NE(Screen().find("Attempt to Write to WRITE PROTECTED Disk;"), std::string::npos)
            << Screen();
      })
      .Press(F(10))   // give the creation up
      .Press(F(10))   // box 9 again: abort
      .Press(F(10));  // and leave the path
  Save();
  EXPECT_TRUE(SawStatus("File not created Read-only file system", "Error occurred in creation"));
  EXPECT_TRUE(FolderNames(archive.path()).empty());
  EXPECT_EQ(keys.remaining(), 0u);
}

// Esc leaves the archive screens altogether, and the result tells the caller to go on to the main
// menu instead of redrawing.
TEST_F(SaveToArchiveTest, EscLeavesForTheMainMenu) {
  MakeArchive(archive, 0);
  keys.Press(kKeyEsc);
  EXPECT_EQ(Save(), shell::KeyDone::kLeaveToMain);
  EXPECT_EQ(file_name, kPlaceholderName);
  EXPECT_EQ(Records(archive).size(), 0u);
}

// A full disk stops the write with the critical-error box: F2 tries again, F10 gives up and the
// old image stays, with the codeplug still marked as not saved.
TEST_F(SaveToArchiveTest, AFullDiskKeepsTheOldImageAndTheUnsavedState) {
  MakeArchive(archive, 0);
  keys.Press(F(8));
  Save();
  const Bytes saved = ReadBytes(archive / "A776ABCD.123");
  // The first save has marked the codeplug as saved. The mark is set back, so the check at the end
  // shows that the failed save did not clear it.
  rs.codeplug_state = shell::CodeplugChanged;
  // Makes the new image differ from the one on disk; with equal bytes an overwritten file would go
  // unnoticed.
  image.personality.two_digit_number = 42;
  int attempts = 0;
  FileFaults faults{[&](FileStep step, const std::filesystem::path& p) {
    const bool data_file = step == FileStep::kWrite && p.filename() == "A776ABCD.123";
    // A bool adds 1 or 0, so only writes of the data file are counted. F8 makes the first attempt
    // and F2 the second; F10 makes none, which gives 2.
    attempts += data_file;
    return data_file ? ENOSPC : 0;
  }};
  hooks.faults = &faults;
  keys.Press(F(8))
      .Then([&] { EXPECT_NE(Screen().find("Disk Full;"), std::string::npos) << Screen(); })
      .Press(F(2))
      .Press(F(10));
  Save();
  EXPECT_EQ(attempts, 2);
  EXPECT_TRUE(SawStatus("Archive Data File -NOT- Saved."));
  EXPECT_EQ(ReadBytes(archive / "A776ABCD.123"), saved);
  // The old image is not moved to the B name until the new one is written, so a failed write
  // leaves the folder's files under their names.
  EXPECT_FALSE(std::filesystem::exists(archive / "B776ABCD.123"));
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(SaveToArchiveTest, ARetryAfterTheDiskWasClearedSaves) {
  MakeArchive(archive, 0);
  // The callback reads this variable by reference, so it can be cleared while the screen is
  // waiting in the box.
  bool full = true;
  FileFaults faults{[&](FileStep step, const std::filesystem::path& p) {
    // The failure comes at the sync, after the bytes were written: a file not yet known to be on
    // the disk does not count as saved and has to be tried again.
    return full && step == FileStep::kSync && p.filename() == "A776ABCD.123" ? ENOSPC : 0;
  }};
  hooks.faults = &faults;
  // The disk is cleared after the box has come up and before F2 answers it, so the same save goes
  // through at its second attempt.
  keys.Press(F(8)).Then([&] { full = false; }).Press(F(2));
  Save();
  EXPECT_EQ(ReadBytes(archive / "A776ABCD.123"), Image());
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

TEST_F(SaveToArchiveTest, AFailedIndexUpdateStillWritesAKnownRadio) {
  MakeArchive(archive, 0);
  keys.Press(F(8));
  Save();
  // The new index takes the old one's place by a rename. When that fails the old index stays
  // whole, with its earlier date.
  FileFaults faults{[](FileStep step, const std::filesystem::path& p) {
    return step == FileStep::kRename && p.filename() == "ZN410M.DBF" ? EACCES : 0;
  }};
  hooks.faults = &faults;
  image.personality.two_digit_number = 42;
  clock.SetLocalTime({2027, 1, 15, 10, 0, 0});
  keys.Press(F(8));
  Save();
  EXPECT_TRUE(SawStatus("S/N Already In Archive.", "File already exists"));
  EXPECT_TRUE(SawStatus("Archive File -NOT- Updated.", " Permission denied"));
  // A known radio already has a record that names its file, so the new image can be written
  // without the update. The record keeps its old date and stays usable.
  EXPECT_EQ(ReadBytes(archive / "A776ABCD.123"), Image());  // written under the name found
  EXPECT_EQ(Records(archive)[0].date, "12-22-2026");

  // The fault is still in place, but this serial has no record. Writing its file would leave a
  // data file that the index does not name, so the save stops before it.
  image = zn::testing::SampleCodeplug("776NEWRAD1");
  keys.Press(F(8));
  Save();
  EXPECT_TRUE(SawStatus("Archive File Not Found."));
  EXPECT_EQ(Records(archive).size(), 1u);  // a new radio: nothing is written
  EXPECT_FALSE(std::filesystem::exists(archive / "A776NEWR.AD1"));
}

// An index that opens for reading but not for writing (a write-protected medium) shows the
// write-protected box, as a SETUP save does, and no "Archive File Not Found." for a radio that
// was never looked up.
TEST_F(SaveToArchiveTest, AnIndexThatCannotBeWrittenShowsTheWriteProtectedBox) {
  MakeArchive(archive, 0);
  // Off at first, so the index can be opened and read; the first key callback turns it on, just
  // before F8 asks for the save.
  bool protected_medium = false;
  FileFaults faults{[&](FileStep step, const std::filesystem::path& p) {
    // The error comes at the step that locks the index for writing, before a serial is looked up
    // in it.
    return protected_medium && step == FileStep::kLock && p.filename() == "ZN410M.DBF" ? EROFS : 0;
  }};
  hooks.faults = &faults;
  keys.Then([&] { protected_medium = true; })
      .Press(F(8))
      .Then([&] {
        EXPECT_NE(Screen().find("Attempt to Write to WRITE PROTECTED Disk;"), std::string::npos)
            << Screen();
      })
      .Press(F(10));
  Save();
  EXPECT_FALSE(SawStatus("Archive File Not Found."));
  EXPECT_TRUE(SawStatus("Archive File -NOT- Updated."));
  // Nothing is recorded after F10, and the key count shows that one answer was enough to leave the
  // box.
  EXPECT_EQ(Records(archive).size(), 0u);
  EXPECT_EQ(keys.remaining(), 0u);
}

// A read or write error of the medium is shown in the critical-error box under a text of its own.
// Here the new record cannot be brought safely to the disk, so the save is dropped and no file
// name is handed back.
TEST_F(SaveToArchiveTest, AnIndexOnAFailingMediumIsGivenUpInTheCriticalBox) {
  MakeArchive(archive, 0);
  FileFaults faults{[](FileStep step, const std::filesystem::path& p) {
    return step == FileStep::kSync && p.filename() == "ZN410M.DBF" ? EIO : 0;
  }};
  hooks.faults = &faults;
  keys.Press(F(8))
      .Then([&] { EXPECT_NE(Screen().find("Head Seek Error;"), std::string::npos); })
      .Press(F(10));
  Save();
  EXPECT_TRUE(SawStatus("Archive File -NOT- Updated."));
  EXPECT_EQ(Records(archive).size(), 0u);
  EXPECT_EQ(file_name, kPlaceholderName);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(SaveToArchiveTest, ASerialThatCannotNameAFileIsRefused) {
  MakeArchive(archive, 0);
  // The serial becomes part of a file name, and slashes in it would make that name a path to
  // another folder.
  image.personality.serial_number = "77/../../x";
  keys.Press(F(8)).Press(F(10));
  Save();
  EXPECT_TRUE(SawStatus("Archive File -NOT- Updated.", " S/N Not Valid For A File Name."));
  EXPECT_EQ(Records(archive).size(), 0u);
  // The serial is refused before the record and the file are made, so the index is still the only
  // file in the folder.
  EXPECT_EQ(FolderNames(archive.path()), std::vector<std::string>{"ZN410M.DBF"});
  EXPECT_EQ(file_name, kPlaceholderName);
}

}  // namespace
}  // namespace zn::archive
