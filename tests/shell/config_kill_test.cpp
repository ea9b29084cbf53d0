// ZN410.CFG saved over and over by a child process that is killed at a random point: the file a
// later start reads is always one whole record the program saved, never a mix or a short file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/headless.h"
#include "shell/config_file.h"
#include "support/kill_rounds.h"
#include "support/paths.h"

namespace zn::shell {
namespace {

using testing::TempDir;

constexpr int kVersions = 7;

// Version v of the settings: each path, colour and the port differ from version to version.
SetupConfig Version(int v) {
  SetupConfig config;
  config.archive_path.SetText("/srv/zn410/archive" + std::to_string(v));
  config.backup_path.SetText("/media/backup" + std::string(static_cast<std::size_t>(v), 'x'));
  config.third_path.SetText(std::string(static_cast<std::size_t>(10 + 7 * v), 'p'));
  config.colours = {static_cast<std::uint8_t>(v), 12, 7, 15, 15, 15, 15, 1};
  config.port = static_cast<std::uint16_t>(1 + v % 4);
  return config;
}

// Saves the versions in turn for ever, as a program would on each F8 of the SETUP screen.
bool SaveForEver(const std::filesystem::path& file) {
  platform::Screen screen;
  platform::HeadlessDisplay display;
  platform::VirtualClock clock;
  platform::ScriptedKeyboard keys{clock};
  RunState rs{screen, display, keys, clock};
  for (int step = 0;; ++step) {
    rs.config = Version(step % kVersions);
    if (SaveConfig(rs, file)) return false;
  }
}

TEST(ConfigKillTest, ASaveKilledAtAnyPointLeavesOneWholeSavedRecord) {
  TempDir dir;
  const auto file = dir / std::string(kConfigFileName);
  std::set<ConfigRecord> saved;
  for (int v = 0; v < kVersions; ++v) saved.insert(EncodeConfig(Version(v)));
  platform::Screen screen;
  platform::HeadlessDisplay display;
  platform::VirtualClock clock;
  platform::ScriptedKeyboard keys{clock};
  RunState rs{screen, display, keys, clock};
  rs.config = Version(0);
  ASSERT_FALSE(SaveConfig(rs, file));

  std::mt19937 rng(212);
  int killed = 0;
  int temporaries = 0;
  const int rounds = testing::KillRounds(300);
  for (int round = 0; round < rounds; ++round) {
    const pid_t child = testing::SpawnWork([&] { return SaveForEver(file); });
    killed += testing::KillAfter(child, std::chrono::microseconds(rng() % 4000)) ? 1 : 0;
    const platform::ReadResult read = platform::FileIo().ReadPrefix(file, kConfigFileSize + 1);
    ASSERT_EQ(read.error, 0) << "round " << round;
    ASSERT_EQ(read.bytes.size(), kConfigFileSize) << "round " << round;
    ConfigRecord record;
    std::copy(read.bytes.begin(), read.bytes.end(), record.begin());
    ASSERT_TRUE(saved.count(record)) << "round " << round << ": a record nobody saved";
    RunState reader{screen, display, keys, clock};
    ASSERT_FALSE(LoadConfig(reader, file)) << "round " << round;
    temporaries += testing::RemoveTemporaries(file);
  }
  EXPECT_EQ(killed, rounds);
  std::printf(
      "%d saves of ZN410.CFG killed: every file one whole saved record; %d temporary "
      "files left behind\n",
      killed, temporaries);
}

}  // namespace
}  // namespace zn::shell
