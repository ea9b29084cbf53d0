// UUCP lock files: naming, reading the holder, taking over stale locks, skipping folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/serial_lock.h"
#include "support/paths.h"

namespace zn::platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, just as an empty file does, so a test that
// cares about the difference has to check existence itself.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes it; the
// code under test therefore sees the whole text. An existing file is truncated first.
void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string OwnLockText() {
  char text[16];
  // The PID is right-aligned in ten columns, so 4242 becomes six blanks, four digits and a
  // newline. With the terminating NUL that is 12 bytes for a PID of up to ten digits, which fits
  // the buffer of 16.
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
  return text;
}

// A PID that certainly belonged to a process that has ended.
pid_t DeadPid() {
  // The child leaves through _exit so that it runs none of the test program's exit handlers. The
  // waitpid matters as much: until the child is reaped its PID still exists as a zombie and could
  // pass for a live holder.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(UucpLockNameTest, NamesFollowTheDevice) {
  EXPECT_EQ(UucpLockName("/dev/ttyS0"), "LCK..ttyS0");
  EXPECT_EQ(UucpLockName("/dev/ttyUSB1"), "LCK..ttyUSB1");
  // Below /dev the rest of the path is kept, with the slash turned into an underscore; outside
  // /dev, as in the next case, the last component alone makes the name.
  EXPECT_EQ(UucpLockName("/dev/pts/3"), "LCK..pts_3");
  EXPECT_EQ(UucpLockName("/tmp/lab/ttyV0"), "LCK..ttyV0");
}

TEST(ParseLockPidTest, ReadsTheFormsInUse) {
  EXPECT_EQ(ParseLockPid("      4242\n"), 4242);
  EXPECT_EQ(ParseLockPid("4242"), 4242);
  EXPECT_EQ(ParseLockPid(" 17 \n"), 17);
  // The binary form is the integer's four bytes in the machine's own order. "4242" above is also
  // four bytes long, so length alone does not tell the two forms apart.
  const std::int32_t binary = 31337;
  EXPECT_EQ(ParseLockPid(std::string(reinterpret_cast<const char*>(&binary), 4)), 31337);
  EXPECT_EQ(ParseLockPid(""), std::nullopt);
  // Zero parses as a number but is no holder's PID. The last case has eleven digits and exceeds
  // 2147483647, the largest 32-bit value, so it must be refused and not wrapped round.
  EXPECT_EQ(ParseLockPid("         0\n"), std::nullopt);
  EXPECT_EQ(ParseLockPid("garbage!!\n"), std::nullopt);
  EXPECT_EQ(ParseLockPid("99999999999\n"), std::nullopt);
}

class UucpLockTest : public ::testing::Test {
 protected:
  fs::path LockFile() const { return dir_ / "LCK..ttyS9"; }
  // The temporary folder is the sole lock folder, so these tests leave the system's real lock
  // folders alone.
  UucpLockOutcome Acquire() { return AcquireUucpLock("LCK..ttyS9", {dir_.path().string()}); }

  testing::TempDir dir_;
};

TEST_F(UucpLockTest, WritesOwnPidAsTenCharactersAndRemovesItAfter) {
  {
    // The outcome owns the lock, so the end of this inner block is what removes the file; the
    // checks after the block depend on that.
    UucpLockOutcome outcome = Acquire();
    EXPECT_FALSE(outcome.held_by);
    ASSERT_EQ(outcome.lock.files().size(), 1u);
    EXPECT_EQ(ReadFile(LockFile()), OwnLockText());
    struct stat st {};
    ASSERT_EQ(stat(LockFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "other programs must be able to read the holder";
  }
  EXPECT_FALSE(fs::exists(LockFile()));
  // No temporary file is left behind either.
  EXPECT_TRUE(fs::is_empty(dir_.path()));
}

TEST_F(UucpLockTest, LiveHolderRefusesWithItsPidAndName) {
  // PID 1 always runs; we write its lock as another program would.
  WriteFile(LockFile(), "         1\n");
  UucpLockOutcome outcome = Acquire();
  ASSERT_TRUE(outcome.held_by);
  EXPECT_EQ(outcome.held_by->pid, 1);
  // What runs as PID 1 differs between systems, so the expected name is looked up and not written
  // out.
  EXPECT_EQ(outcome.held_by->program, ProgramName(1));
  EXPECT_TRUE(outcome.lock.files().empty());
  EXPECT_EQ(ReadFile(LockFile()), "         1\n") << "someone else's lock is left alone";
}

TEST_F(UucpLockTest, OwnLockCountsAsHeld) {
  // The first outcome must stay in a named variable: as a discarded temporary it would release the
  // lock before the second attempt.
  UucpLockOutcome first = Acquire();
  UucpLockOutcome second = Acquire();
  ASSERT_TRUE(second.held_by);
  EXPECT_EQ(second.held_by->pid, getpid());
}

TEST_F(UucpLockTest, StaleLocksAreTakenOver) {
  // Three contents count as stale: a dead PID without padding, text that is no number, and an
  // empty file. Each round's outcome removes its file at the end of the round, and the next round
  // writes a fresh one.
  for (const std::string& stale :
       {std::to_string(DeadPid()) + "\n", std::string("not a pid"), std::string()}) {
    SCOPED_TRACE(stale);
    WriteFile(LockFile(), stale);
    UucpLockOutcome outcome = Acquire();
    EXPECT_FALSE(outcome.held_by);
    ASSERT_EQ(outcome.lock.files().size(), 1u);
    EXPECT_EQ(ReadFile(LockFile()), OwnLockText());
  }
}

TEST(UucpLockDirsTest, FolderThatCannotTakeALockIsSkipped) {
  testing::TempDir dir;
  const std::string missing = (dir / "no-such-folder").string();
  const std::string file = (dir / "a-file").string();
  WriteFile(file, "x");
  UucpLockOutcome outcome = AcquireUucpLock("LCK..ttyS9", {missing, file, dir.path().string()});
  EXPECT_FALSE(outcome.held_by);
  ASSERT_EQ(outcome.lock.files().size(), 1u);
  // The reported path is the resolved one, so the expectation is made canonical too; otherwise a
  // temporary folder reached through a symbolic link would fail here.
  EXPECT_EQ(fs::path(outcome.lock.files()[0]), fs::canonical(dir.path()) / "LCK..ttyS9");

  // With no usable folder the result has neither a holder nor a file. That is not a refusal, so a
  // caller must look at held_by and not at an empty file list.
  UucpLockOutcome none = AcquireUucpLock("LCK..ttyS8", {missing});
  EXPECT_FALSE(none.held_by);
  EXPECT_TRUE(none.lock.files().empty());
}

TEST(UucpLockDirsTest, OneFolderReachedTwiceIsLockedOnce) {
  testing::TempDir dir;
  const fs::path link = dir / "alias";
  fs::create_directory(dir / "locks");
  fs::create_directory_symlink(dir / "locks", link);
  UucpLockOutcome outcome =
      AcquireUucpLock("LCK..ttyS9", {(dir / "locks").string(), link.string()});
  EXPECT_FALSE(outcome.held_by) << "our own lock seen through the alias must not refuse us";
  EXPECT_EQ(outcome.lock.files().size(), 1u);
}

TEST(UucpLockDirsTest, RefusalGivesBackLocksTakenInEarlierFolders) {
  testing::TempDir first, second;
  WriteFile(second / "LCK..ttyS9", "         1\n");
  // The first folder is free and gets locked, then the second turns out to be held by PID 1. The
  // outcome is still alive at the checks, so the first lock must have been dropped during the call
  // itself.
  UucpLockOutcome outcome =
      AcquireUucpLock("LCK..ttyS9", {first.path().string(), second.path().string()});
  ASSERT_TRUE(outcome.held_by);
  EXPECT_FALSE(fs::exists(first / "LCK..ttyS9"));
}

TEST(UucpLockReleaseTest, ForkedChildDoesNotRemoveItsParentsLock) {
  testing::TempDir dir;
  UucpLockOutcome outcome = AcquireUucpLock("LCK..ttyS9", {dir.path().string()});
  ASSERT_EQ(outcome.lock.files().size(), 1u);
  const pid_t child = fork();
  // Moving the lock into the inner block runs its destructor in the child, where the file must
  // survive. The _exit then skips the child's copy of the TempDir, whose destructor must not touch
  // the parent's folder.
  if (child == 0) {
    // The child's copy goes out of scope here as it would in a forked helper.
    { UucpLock copy = std::move(outcome.lock); }
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(fs::exists(dir / "LCK..ttyS9"));
}

TEST(ProgramNameTest, NamesALiveProcessAndNothingForADeadOne) {
  EXPECT_FALSE(ProgramName(getpid()).empty());
  EXPECT_TRUE(ProgramName(DeadPid()).empty());
}

}  // namespace
}  // namespace zn::platform
