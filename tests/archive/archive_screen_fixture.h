// The headless shell with a working archive and a backup folder of their own, a codeplug in
// memory, and the archive hooks a test can set (the medium test, file faults, the printed list).
// Its display keeps every status message the user saw, in order, so messages shown during a
// pause (no key is read then) can be checked too.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/archive_hooks.h"
#include "archive/archive_index.h"
#include "archive/archive_names.h"
#include "archive/archive_test_files.h"
#include "archive/data_files.h"
#include "archive/get_from_archive.h"
#include "archive/save_to_archive.h"
#include "codeplug/codeplug_image.h"
#include "platform/keys.h"
#include "support/paths.h"
#include "support/screen_rows.h"
#include "support/shell_fixture.h"

namespace zn::archive {

// A headless display that also records the two status lines of every frame it is given, each
// change once, as "line 1|line 2".
class StatusRecordingDisplay final : public platform::Display {
 public:
  void Present(const platform::Screen& screen) override {
    const std::string seen = zn::testing::RowTrimmed(screen, 4, 42, 79) + "|" +
                             zn::testing::RowTrimmed(screen, 5, 42, 79);
    if (statuses.empty() || statuses.back() != seen) statuses.push_back(seen);
  }
  void Beep() override { ++beeps; }
  bool Monochrome() const override { return false; }

  bool Saw(const std::string& status) const {
    return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
  }

  std::vector<std::string> statuses;
  int beeps = 0;
};

class ArchiveScreenTest : public ::testing::Test {
 protected:
  ArchiveScreenTest() {
    zn::testing::FillNumberedErrorMessages(rs.errors);
    rs.config.archive_path.SetText(archive.path().string());
    rs.config.backup_path.SetText(backup.path().string());
    rs.codeplug_state = shell::CodeplugChanged;
    rs.menu_id = shell::kGetSaveMenuId;  // as the GET / SAVE menu sets it: its key-bar table
    hooks.fixed_disk = [this](const std::filesystem::path&) { return fixed_disk; };
  }

  shell::KeyDone Save() {
    return SaveToArchive(rs, image, file_name, shell::keybar::get_save::kMenu, hooks);
  }
  shell::KeyDone Get() {
    return GetFromArchive(rs, image, file_name, shell::keybar::get_save::kMenu, hooks);
  }

  // Text at a body-window position (1-based), as many characters as `length`.
  std::string BodyAt(int column, int row, int length) const {
    return zn::testing::BodyText(screen, row, column + 1, column + length);
  }
  // The whole of body row `row` (columns 1 to 78), trailing blanks dropped.
  std::string BodyLine(int row) const { return zn::testing::BodyTrimmed(screen, row); }

  // An index in `folder` holding radios 0 .. n-1, each with its data file when `with_files`.
  void MakeArchive(const zn::testing::TempDir& folder, int radios, bool with_files = true) {
    ArchiveIndex index;
    ASSERT_EQ(index.CreateIndexFile(folder / "ZN410M.DBF").result, 0);
    for (int n = 0; n < radios; ++n) {
      const std::string serial = zn::testing::NumberedSerial(n);
      ArchiveIndexEntry e = zn::testing::SampleEntry(serial, "CUST " + std::to_string(n));
      ASSERT_EQ(index.AppendIndexRecord(e, 'A'), 0);
      if (with_files) {
        ASSERT_EQ(WriteDataFile(folder.path().string(), e.file_name,
                                zn::testing::SampleImage(serial), false),
                  0);
      }
    }
  }
  IndexPage Records(const zn::testing::TempDir& folder) {
    ArchiveIndex index;
    index.OpenArchive(folder.path().string());
    return index.ReadIndexPage(0);
  }

  static platform::BiosKey F(int n) { return platform::FunctionKey(n); }

  std::string Row(int row, int first = 1, int last = platform::kColumns) const {
    return zn::testing::RowText(screen, row, first, last);
  }
  std::string Trimmed(int row, int first = 1, int last = platform::kColumns) const {
    return zn::testing::RowTrimmed(screen, row, first, last);
  }
  std::string Screen() const { return zn::testing::ScreenText(screen); }
  std::string StatusLine(int n) const { return zn::testing::StatusLine(screen, n); }
  std::string PromptLine(int n) const { return zn::testing::PromptLine(screen, n); }
  std::string TagLine() const { return zn::testing::TagLine(screen); }
  // What the user saw on the status lines at some point, as "line 1|line 2".
  bool SawStatus(const std::string& line1, const std::string& line2 = "") const {
    return display.Saw(line1 + "|" + line2);
  }

  platform::Screen screen;
  StatusRecordingDisplay display;
  platform::VirtualClock clock;
  platform::ScriptedKeyboard keys{clock};
  shell::RunState rs{screen, display, keys, clock};

  zn::testing::TempDir archive;
  zn::testing::TempDir backup;
  codeplug::CodeplugImage image = zn::testing::SampleCodeplug("776ABCD123");
  std::string file_name{kPlaceholderName};
  ArchiveHooks hooks;
  bool fixed_disk = false;
};

}  // namespace zn::archive
