/*
 * Checks how a folder path typed into a fixed-width field is judged. SystemPath turns the padded
 * text into a system path, CheckPathText sorts it into good, missing or invalid, and CheckPath
 * reports a bad one in the status area and returns false. The folder cases touch real files, so
 * they run in a scratch working folder.
 */
#include "shell/path_check.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "shell/messages.h"
#include "support/paths.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::FunctionKey;

// Pads with blanks to the width of the field. resize would also cut a longer text, so the case
// with an absolute path needs a scratch folder whose name fits.
std::string Field(std::string_view text) {
  std::string field(text);
  field.resize(PathField::kTextSize, ' ');
  return field;
}

TEST(SystemPathTest, PaddingBackslashesAndATrailingSeparator) {
  struct Case {
    const char* typed;
    const char* path;
  };
  // Outer blanks go and inner ones stay. A trailing separator is dropped unless it is the whole
  // path: "ARCHIVE\" becomes "ARCHIVE", but "\" becomes "/".
  const Case cases[] = {
      {"", ""},
      {"ARCHIVE", "ARCHIVE"},
      {"  ARCHIVE", "ARCHIVE"},
      {"ARCHIVE\\", "ARCHIVE"},
      {"srv\\shop\\archive", "srv/shop/archive"},
      {"/srv/shop/archive/", "/srv/shop/archive"},
      {"\\", "/"},
      {"/", "/"},
      {"my archive", "my archive"},
      {"A:", "A:"},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemPath(Field(c.typed)), c.path) << c.typed;
}

// Relative paths are taken from the working folder, so the cases run in a scratch one.
class PathCheckTest : public testing::ShellTest {
 protected:
  // The old working folder is read in the initialiser, before the body moves the process into the
  // scratch folder.
  PathCheckTest() : saved_cwd_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
    std::filesystem::create_directories("ARCHIVE");
    std::filesystem::create_directories("shop/backup");
    std::ofstream("PLAIN.TXT") << "not a folder";
  }
  // This body runs before dir_ is destroyed, so the process has left the scratch folder by then.
  ~PathCheckTest() override { std::filesystem::current_path(saved_cwd_); }

  testing::TempDir dir_;
  std::filesystem::path saved_cwd_;
};

TEST_F(PathCheckTest, CasesOnPosixPaths) {
  struct Case {
    std::string typed;
    PathCheck check;
  };
  const std::string absolute = (dir_ / "shop").string();
  // Only an existing folder is good, so the plain file counts as missing. A control character such
  // as the tab makes the text invalid, a different result from a name that is not found.
  const Case cases[] = {
      {"", PathCheck::kGood},  // the working folder
      {"\\", PathCheck::kGood},
      {"/", PathCheck::kGood},
      {"ARCHIVE", PathCheck::kGood},
      {"ARCHIVE\\", PathCheck::kGood},  // tested without its backslash
      {"shop\\backup", PathCheck::kGood},
      {"shop/backup", PathCheck::kGood},  // a forward slash is the separator here
      {absolute + "/backup/", PathCheck::kGood},
      {"archive", PathCheck::kMissing},  // names keep their case
      {"PLAIN.TXT", PathCheck::kMissing},
      {"NOWHERE", PathCheck::kMissing},
      {"A:", PathCheck::kMissing},  // no drive letters: an ordinary name
      {"C:\\", PathCheck::kMissing},
      {"ARC\tHIVE", PathCheck::kInvalid},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckPathText(rs.files, Field(c.typed)), c.check) << c.typed;
  }
}

TEST_F(PathCheckTest, ABadPathIsToldInTheStatusArea) {
  EXPECT_FALSE(CheckPath(rs, Field("NOWHERE")));
  EXPECT_EQ(StatusLine(1), "PATH Does NOT Exist.");
  EXPECT_FALSE(CheckPath(rs, Field("A\x01")));
  EXPECT_EQ(StatusLine(1), "Invalid Path.");
  // Takes away the text of the failed check, so that the empty line below shows that a good path
  // puts up no message.
  ClearStatus(rs);
  EXPECT_TRUE(CheckPath(rs, Field("ARCHIVE")));
  EXPECT_EQ(StatusLine(1), "");
}

TEST_F(PathCheckTest, AMissingMediumShowsTheCriticalErrorBox) {
  // Makes the file steps fail with ENOMEDIUM although ARCHIVE exists. The box shows this as error
  // code 21, and after F10 the path is reported like one that does not exist.
  rs.files.SetFaultHook([](platform::FileStep, const std::filesystem::path&) { return ENOMEDIUM; });
  keys.Then([&] { EXPECT_EQ(Trimmed(14, 16, 65), "                 Error Code -  21"); });
  keys.Press(FunctionKey(10));
  EXPECT_FALSE(CheckPath(rs, Field("ARCHIVE")));
  EXPECT_EQ(StatusLine(1), "PATH Does NOT Exist.");
  // The single F10 was read, and one key was enough to get through the check.
  EXPECT_EQ(keys.remaining(), 0u);
}

}  // namespace
}  // namespace zn::shell
