/*
 * Checks how the temporary files of atomic writes are named after their owner, and how leftovers
 * are recognised by that name and cleared away. A file is first created for real and its name read
 * back, which ties the writer to the parser; a table then tests the parser on good and broken
 * names. The last test fills a folder with a mix of names and ages and checks which of them the
 * cleanup removes.
 */
#include "platform/temporary_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/whole_file.h"
#include "support/paths.h"

namespace zn::platform {
namespace {

TEST(TemporaryFilesTest, ATemporaryNamesItsHostAndProcess) {
  testing::TempDir dir;
  AtomicFile file(dir / "ZN410M.DBF");
  ASSERT_EQ(file.Create(), 0);
  // Create has made the temporary and nothing has replaced the target yet, so the folder holds a
  // single entry and the loop picks up its name.
  std::string name;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    name = e.path().filename().string();
  }
  const auto owner = TemporaryOwnerOf(name);
  ASSERT_TRUE(owner.has_value()) << name;
  EXPECT_EQ(owner->pid, ::getpid());
  EXPECT_EQ(owner->host, TemporaryHost());
}

TEST(TemporaryFilesTest, OwnersAreReadFromTheName) {
  // An empty TemporaryOwner means one of our temporaries without a known owner, while nullopt
  // means the name is not ours. The cleanup needs the difference: the first may go by age, the
  // second must stay.
  const struct {
    const char* name;
    std::optional<TemporaryOwner> owner;
  } cases[] = {
      {".zn410-1234@bench-7-Ab3xYz", TemporaryOwner{1234, "bench-7"}},
      {".zn410-1@h-abcdef", TemporaryOwner{1, "h"}},
      {".zn410-Ab3xYz", TemporaryOwner{}},  // the older form: no owner
      {".zn410-Ab3xY", std::nullopt},
      {".zn410-x12@host-Ab3xYz", std::nullopt},
      {".zn410-0@host-Ab3xYz", std::nullopt},
      {".zn410-12@-Ab3xYz", std::nullopt},
      {"zn410-12@host-Ab3xYz", std::nullopt},
      {"A776ABCD.123", std::nullopt},
      {"ZN410M.DBF", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TemporaryOwnerOf(c.name), c.owner) << c.name;
}

long DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child has been reaped by now, so its PID no longer exists even as a zombie.
  return child;
}

// Those of a dead process of this host go, and any older than a day; those of a live process,
// of another host (whose processes cannot be asked) and every other file stay.
TEST(TemporaryFilesTest, StaleTemporariesAreRemovedWhenAFolderIsOpened) {
  testing::TempDir dir;
  const std::string host = TemporaryHost();
  const std::string dead = ".zn410-" + std::to_string(DeadPid()) + "@" + host + "-aaaaaa";
  const std::string live = ".zn410-" + std::to_string(::getpid()) + "@" + host + "-bbbbbb";
  // The PID is dead here, but the added "x" makes it another host's, so its death on this machine
  // proves nothing.
  const std::string other = ".zn410-" + std::to_string(DeadPid()) + "@" + host + "x-cccccc";
  const std::string old_live = ".zn410-" + std::to_string(::getpid()) + "@" + host + "-dddddd";
  const std::string legacy_old = ".zn410-eeeeee";
  const std::string legacy_new = ".zn410-ffffff";
  for (const auto& name : {dead, live, other, old_live, legacy_old, legacy_new,
                           std::string("A776ABCD.123"), std::string(".other")}) {
    std::ofstream(dir / name) << "x";
  }
  // Two days is well past the limit of one day. It is applied to a temporary whose process is
  // still alive, showing that age alone is enough, and to one without an owner.
  const auto two_days_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::filesystem::last_write_time(dir / old_live, two_days_ago);
  std::filesystem::last_write_time(dir / legacy_old, two_days_ago);

  EXPECT_EQ(RemoveStaleTemporaries(dir.path()), 3);
  for (const auto& gone : {dead, old_live, legacy_old}) {
    EXPECT_FALSE(std::filesystem::exists(dir / gone)) << gone;
  }
  for (const auto& kept : {live, other, legacy_new, std::string("A776ABCD.123")}) {
    EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
  }
}

}  // namespace
}  // namespace zn::platform
