#include "platform/previous_version.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/paths.h"

namespace zn::platform {
namespace {

class PreviousVersionTest : public ::testing::Test {
 protected:
  // A file of its own (after a save "A" and "B" may be one file under two names).
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::remove(dir / name);
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  KeptCommit Save(const std::string& text, const FileFaults* faults = nullptr) {
    AtomicFile file(dir / "A.DAT", faults);
    if (const int error = file.Create()) return {error, false};
    file.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return CommitKeepingPrevious(file, dir / "B.DAT");
  }

  testing::TempDir dir;
};

TEST_F(PreviousVersionTest, AFirstSaveHasNothingToKeep) {
  const KeptCommit commit = Save("new");
  EXPECT_EQ(commit.error, 0);
  EXPECT_EQ(Read("A.DAT"), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"A.DAT"});
}

// The previous version is the old file itself under a second name, not a copy, so keeping it
// needs no data space.
TEST_F(PreviousVersionTest, TheOldFileBecomesThePreviousVersion) {
  Write("A.DAT", "old");
  Write("B.DAT", "older");
  const auto old_inode = std::filesystem::hard_link_count(dir / "A.DAT");
  ASSERT_EQ(old_inode, 1u);
  ASSERT_EQ(Save("new").error, 0);
  EXPECT_EQ(Read("A.DAT"), "new");
  EXPECT_EQ(Read("B.DAT"), "old");
  EXPECT_EQ(std::filesystem::hard_link_count(dir / "B.DAT"), 1u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.DAT", "B.DAT"}));
}

// A crash after the previous version was linked leaves "B" one file with "A"; the next save
// writes a file of its own (never into the shared one) and leaves no temporary name behind.
TEST_F(PreviousVersionTest, APreviousVersionThatIsAlreadyALinkOfTheCurrentOne) {
  Write("A.DAT", "old");
  std::filesystem::create_hard_link(dir / "A.DAT", dir / "B.DAT");
  ASSERT_EQ(Save("new").error, 0);
  EXPECT_EQ(Read("A.DAT"), "new");
  EXPECT_EQ(Read("B.DAT"), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.DAT", "B.DAT"}));
}

// Every step can fail; afterwards "A" is either the old file (and the failure says whether the
// previous version was the trouble) or the new one, "B" holds what it must, and no temporary
// name is left. EPERM at the link is a file system without hard links (FAT): renames instead.
TEST_F(PreviousVersionTest, AFailureOfEachStep) {
  struct Case {
    std::map<FileStep, int> faults;
    int error;
    bool not_kept;
    const char* a;
    const char* b;
  };
  const Case cases[] = {
      {{{FileStep::kWrite, EIO}}, EIO, false, "old", "older"},
      {{{FileStep::kSync, ENOSPC}}, ENOSPC, false, "old", "older"},
      {{{FileStep::kLink, ENOSPC}}, ENOSPC, true, "old", "older"},
      {{{FileStep::kLink, EIO}}, EIO, true, "old", "older"},
      {{{FileStep::kKeep, EIO}}, EIO, true, "old", "older"},
      {{{FileStep::kRename, ENOSPC}}, ENOSPC, false, "old", "old"},
      {{{FileStep::kLink, EPERM}}, 0, false, "new", "old"},
      {{{FileStep::kLink, EPERM}, {FileStep::kKeep, EIO}}, EIO, true, "old", "older"},
      // Without links the old file is moved back: "A" never stays missing.
      {{{FileStep::kLink, EPERM}, {FileStep::kRename, ENOSPC}}, ENOSPC, false, "old", "<missing>"},
  };
  for (const Case& c : cases) {
    Write("A.DAT", "old");
    Write("B.DAT", "older");
    const FileFaults faults{[&](FileStep step, const std::filesystem::path&) {
      const auto it = c.faults.find(step);
      return it == c.faults.end() ? 0 : it->second;
    }};
    const std::string label = "case " + std::to_string(&c - cases);
    const KeptCommit commit = Save("new", &faults);
    EXPECT_EQ(commit.error, c.error) << label;
    EXPECT_EQ(commit.not_kept, c.not_kept) << label;
    EXPECT_EQ(Read("A.DAT"), c.a) << label;
    EXPECT_EQ(Read("B.DAT"), c.b) << label;
    const std::vector<std::string> both{"A.DAT", "B.DAT"};
    const std::vector<std::string> current_only{"A.DAT"};
    EXPECT_EQ(Names(), std::string(c.b) == "<missing>" ? current_only : both) << label;
  }
}

}  // namespace
}  // namespace zn::platform
