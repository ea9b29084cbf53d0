// Several programs on one archive folder: saves and deletes killed at random points, and saves
// running at the same time. These run real processes in real time, so they are kept short; set
// ZN_ARCHIVE_KILL_ROUNDS for a longer run by hand.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "archive/archive_copy.h"
#include "archive/archive_index.h"
#include "archive/archive_names.h"
#include "archive/archive_test_files.h"
#include "archive/data_files.h"
#include "archive/radio_removal.h"
#include "support/paths.h"

namespace zn::archive {
namespace {

using zn::testing::Bytes;
using zn::testing::NumberedSerial;
using zn::testing::ReadBytes;
using zn::testing::SampleEntry;
using zn::testing::TempDir;

constexpr int kRadios = 6;

// Image version v of a radio: a codeplug whose serial number carries v, so a mix of two versions
// shows (a whole file is the image its own mark names).
Bytes Version(int v) {
  return zn::testing::MarkedImage(1 + v % 250);
}

// A save as the save flow makes it: the radio in the index, then its data file.
bool Save(ArchiveIndex& index, const std::string& folder, const std::string& serial, int version) {
  const RecordedRadio recorded =
      index.RecordRadio(SampleEntry(serial, "V" + std::to_string(version)));
  if (recorded.outcome == RecordOutcome::kFailed) return false;
  return WriteDataFile(folder, recorded.file_name, Version(version), true) == 0;
}

bool Delete(ArchiveIndex& index, const std::string& folder, const std::string& serial) {
  const SerialSearch found = index.FindSerial(serial);
  if (found.result != 0) return true;
  DeleteDataFile(folder, found.file_name);
  return index.DeleteIndexRecord(found.record) == 0;
}

// A radio of `from` (picked by `pick`) copied into `to` and recorded there, as RESTORE and UPDATE
// do it.
bool CopyOne(const std::string& from, const std::string& to, unsigned pick) {
  ArchiveIndex source;
  ArchiveIndex target;
  if (source.OpenArchive(from).result != kArchiveOpened) return true;  // nothing to copy
  const int open = target.OpenArchive(to).result;
  if (open != kArchiveOpened && open != kArchiveEmpty) return false;
  const IndexPage page = source.ReadIndexPage(0);
  if (page.empty()) return true;
  const ArchiveIndexEntry& e = page[pick % page.size()];
  const RecordedRadio recorded = CopyAndRecord(target, e, e.file_name, from, to);
  return recorded.outcome != RecordOutcome::kFailed || recorded.step_error == ENOENT;
}

// A radio of `folder` deleted as DELETE does it.
bool DeleteOne(const std::string& folder, unsigned pick) {
  ArchiveIndex index;
  if (index.OpenArchive(folder).result != kArchiveOpened) return true;
  const IndexPage page = index.ReadIndexPage(0);
  if (page.empty()) return true;
  const int record = static_cast<int>(pick % page.size());
  const RemovedRadio removed =
      RemoveRadioFromArchive(index, folder, record, page[record].file_name);
  return removed.record == kRecordRemoved && removed.file.error == 0;
}

// Runs `work` in a child process; returns its pid.
template <typename Work>
pid_t Spawn(Work work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool good = work();
    ::_exit(good ? 0 : 1);
  }
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// The archive as a reader finds it after any interruption: the index opens, its count matches
// its records, each radio is listed once, and every data file is one whole image.
void ExpectConsistent(const TempDir& dir, const std::string& context) {
  ArchiveIndex index;
  const ArchiveOpen open = index.OpenArchive(dir.path().string());
  ASSERT_TRUE(open.result == kArchiveOpened || open.result == kArchiveEmpty) << context;
  const auto size = std::filesystem::file_size(dir / "ZN410M.DBF");
  ASSERT_EQ(size, 194u + 62u * static_cast<unsigned>(open.last_record + 1)) << context;
  std::set<std::string> serials;
  for (const ArchiveIndexEntry& e : index.ReadIndexPage(0)) {
    EXPECT_TRUE(serials.insert(e.serial).second) << context << ": " << e.serial << " twice";
    EXPECT_TRUE(IsDataFileName(e.file_name)) << context;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name == "ZN410M.DBF" || name.rfind(".zn410-", 0) == 0) continue;  // temporaries may stay
    const Bytes bytes = ReadBytes(entry.path());
    ASSERT_EQ(bytes.size(), kSavedImageSize) << context << ": " << name;
    EXPECT_GE(zn::testing::MarkOf(bytes), 0) << context << ": " << name << " mixes two images";
  }
}

int KillRounds() {
  const char* text = std::getenv("ZN_ARCHIVE_KILL_ROUNDS");
  return text != nullptr ? std::max(1, std::atoi(text)) : 200;
}

TEST(ArchiveProcessesTest, SavesAndDeletesKilledAtRandomPointsLeaveAConsistentArchive) {
  TempDir dir;
  const std::string folder = dir.path().string();
  ASSERT_EQ(ArchiveIndex().CreateIndexFile(dir / "ZN410M.DBF").result, 0);
  std::mt19937 rng(410);
  for (int round = 0; round < KillRounds(); ++round) {
    const unsigned seed = rng();
    const pid_t child = Spawn([&] {
      std::mt19937 ops(seed);
      ArchiveIndex index;
      if (index.OpenArchive(folder).result == kIndexMissing) return false;
      for (int step = 0;; ++step) {
        const std::string serial = NumberedSerial(static_cast<int>(ops() % kRadios));
        if (ops() % 4 == 0 ? !Delete(index, folder, serial) : !Save(index, folder, serial, step)) {
          return false;
        }
      }
    });
    std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 15000));
    ::kill(child, SIGKILL);
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself in round " << round;
    ExpectConsistent(dir, "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

// Every record of the index, page by page.
IndexPage Records(const TempDir& dir) {
  ArchiveIndex index;
  index.OpenArchive(dir.path().string());
  IndexPage all;
  for (int start = 0; start <= index.last_record(); start += 40) {
    const IndexPage page = index.ReadIndexPage(start);
    all.insert(all.end(), page.begin(), page.end());
  }
  return all;
}

// Every record of the index names a data file that is there.
void ExpectEveryRecordHasItsFile(const TempDir& dir, const std::string& context) {
  ArchiveIndex index;
  index.OpenArchive(dir.path().string());
  for (const ArchiveIndexEntry& e : index.ReadIndexPage(0)) {
    EXPECT_TRUE(std::filesystem::exists(dir / e.file_name)) << context << ": " << e.file_name;
  }
}

// Saves, deletes, restores and updates between a working archive and its backup, killed at random
// points: both folders stay consistent, and the backup, which only copies fill, never holds a
// record without its data file (a copy puts the file in before its record, a delete takes the
// record out before its file). The working archive may: a save records the radio before it
// writes the file.
TEST(ArchiveProcessesTest, MaintenanceKilledAtRandomPointsLeavesBothFoldersConsistent) {
  TempDir working;
  TempDir backup;
  const std::string a = working.path().string();
  const std::string b = backup.path().string();
  ASSERT_EQ(ArchiveIndex().CreateIndexFile(working / "ZN410M.DBF").result, 0);
  ASSERT_EQ(ArchiveIndex().CreateIndexFile(backup / "ZN410M.DBF").result, 0);
  std::mt19937 rng(4104);
  int saves = 0;
  for (int round = 0; round < KillRounds(); ++round) {
    const unsigned seed = rng();
    // The child tells each finished step down a pipe: a round is killed only after its first, so
    // every round does work however busy the machine is.
    int steps[2];
    ASSERT_EQ(::pipe(steps), 0);
    const pid_t child = Spawn([&] {
      ::close(steps[0]);
      ::fcntl(steps[1], F_SETFL, O_NONBLOCK);
      std::mt19937 ops(seed);
      ArchiveIndex index;
      if (index.OpenArchive(a).result == kIndexMissing) return false;
      for (int step = 0;; ++step) {
        const unsigned pick = ops();
        bool good = true;
        const unsigned kind = ops() % 5;
        const bool case_was_save = kind == 0;
        switch (kind) {
          case 0:
            good = Save(index, a, NumberedSerial(static_cast<int>(pick % kRadios)), step);
            break;
          case 1:
            good = CopyOne(a, b, pick);  // UPDATE
            break;
          case 2:
            good = CopyOne(b, a, pick);  // RESTORE
            break;
          case 3:
            good = DeleteOne(a, pick);
            break;
          default:
            good = DeleteOne(b, pick);
            break;
        }
        if (!good) return false;
        const char done = case_was_save ? 'S' : 's';
        [[maybe_unused]] const ssize_t told = ::write(steps[1], &done, 1);
      }
    });
    ::close(steps[1]);
    char first = 0;
    const bool stepped = ::read(steps[0], &first, 1) == 1;
    std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 15000));
    ::kill(child, SIGKILL);
    const int status = WaitFor(child);
    saves += first == 'S';
    for (char c = 0; ::read(steps[0], &c, 1) == 1;) saves += c == 'S';
    ::close(steps[0]);
    ASSERT_TRUE(stepped) << "the child did no step in round " << round;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself in round " << round;
    ExpectConsistent(working, "working, round " + std::to_string(round));
    ExpectConsistent(backup, "backup, round " + std::to_string(round));
    ExpectEveryRecordHasItsFile(backup, "backup, round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
  // The campaign saved radios (the steps are seeded, so this does not depend on timing).
  EXPECT_GT(saves, 0);
}

TEST(ArchiveProcessesTest, ProgramsSavingAtOnceLoseNoRecord) {
  TempDir dir;
  const std::string folder = dir.path().string();
  ASSERT_EQ(ArchiveIndex().CreateIndexFile(dir / "ZN410M.DBF").result, 0);
  constexpr int kPrograms = 6;
  constexpr int kEach = 25;
  std::vector<pid_t> children;
  for (int p = 0; p < kPrograms; ++p) {
    children.push_back(Spawn([&, p] {
      ArchiveIndex index;
      if (index.OpenArchive(folder).result != kArchiveEmpty &&
          index.OpenArchive(folder).result != kArchiveOpened) {
        return false;
      }
      for (int i = 0; i < kEach; ++i) {
        // Each program saves its own radios and, in between, the one radio they all share.
        if (!Save(index, folder, NumberedSerial(1000 * (p + 1) + i), i)) return false;
        if (i % 5 == 0 && !Save(index, folder, "776SHARED1", i)) return false;
      }
      return true;
    }));
  }
  for (pid_t child : children) {
    const int status = WaitFor(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ArchiveIndex index;
  ASSERT_EQ(index.OpenArchive(folder).result, kArchiveOpened);
  EXPECT_EQ(index.last_record(), kPrograms * kEach);  // every radio once, the shared one too
  std::set<std::string> serials;
  for (int start = 0; start <= index.last_record(); start += 40) {
    for (const ArchiveIndexEntry& e : index.ReadIndexPage(start)) serials.insert(e.serial);
  }
  EXPECT_EQ(serials.size(), static_cast<std::size_t>(kPrograms * kEach + 1));
  for (int p = 0; p < kPrograms; ++p) {
    for (int i = 0; i < kEach; ++i) {
      EXPECT_EQ(serials.count(NumberedSerial(1000 * (p + 1) + i)), 1u) << p << " " << i;
    }
  }
  ExpectConsistent(dir, "after the programs ended");
}

// Two programs on one shared working archive and backup at once, each saving its own radios and
// in between updating the backup from the working archive and restoring from it, as two PCs of a
// shop would: no radio is lost from either folder, each is listed once, every record has its whole
// data file.
TEST(ArchiveProcessesTest, MaintenanceAndSavesAtOnceLoseNoRecordAndNoFile) {
  TempDir working;
  TempDir backup;
  const std::string a = working.path().string();
  const std::string b = backup.path().string();
  ASSERT_EQ(ArchiveIndex().CreateIndexFile(working / "ZN410M.DBF").result, 0);
  ASSERT_EQ(ArchiveIndex().CreateIndexFile(backup / "ZN410M.DBF").result, 0);
  constexpr int kPrograms = 2;
  constexpr int kEach = 30;
  std::vector<pid_t> children;
  for (int p = 0; p < kPrograms; ++p) {
    children.push_back(Spawn([&, p] {
      std::mt19937 ops(77 + static_cast<unsigned>(p));
      ArchiveIndex index;
      const int open = index.OpenArchive(a).result;
      if (open != kArchiveEmpty && open != kArchiveOpened) return false;
      for (int i = 0; i < kEach; ++i) {
        if (!Save(index, a, NumberedSerial(1000 * (p + 1) + i), i)) return false;
        if (!CopyOne(a, b, ops())) return false;                // UPDATE
        if (i % 3 == 0 && !CopyOne(b, a, ops())) return false;  // RESTORE
      }
      return true;
    }));
  }
  for (pid_t child : children) {
    const int status = WaitFor(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ExpectConsistent(working, "working, after the programs ended");
  ExpectConsistent(backup, "backup, after the programs ended");
  ExpectEveryRecordHasItsFile(working, "working");
  ExpectEveryRecordHasItsFile(backup, "backup");
  std::set<std::string> saved;
  const IndexPage listed = Records(working);
  for (const ArchiveIndexEntry& e : listed) saved.insert(e.serial);
  EXPECT_EQ(listed.size(), static_cast<std::size_t>(kPrograms * kEach)) << "each radio once";
  for (int p = 0; p < kPrograms; ++p) {
    for (int i = 0; i < kEach; ++i) {
      EXPECT_EQ(saved.count(NumberedSerial(1000 * (p + 1) + i)), 1u) << p << " " << i;
    }
  }
  EXPECT_GT(Records(backup).size(), 0u);
}

}  // namespace
}  // namespace zn::archive
