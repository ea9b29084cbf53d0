/*
 * Checks how the settings record is encoded, decoded, loaded and saved, down to single byte
 * positions and to what happens when a file step fails. LoadConfig and SaveConfig return true for
 * failure, so EXPECT_FALSE on them means success. Tests prepare a file with WriteFile or
 * SaveConfig, then look at rs.config after a load or at the bytes FileBytes reads back. FailStep
 * injects errors into rs.files, and the key that answers the critical-error box has to be queued
 * before the call that opens it.
 */
#include "shell/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "support/paths.h"
#include "support/shell_fixture.h"

namespace zn::shell {
namespace {

using platform::FileStep;
using platform::FunctionKey;

// A record as another program may have left it: odd lengths and filler in the path fields, an
// out-of-range colour and port, a nonzero leading word.
ConfigRecord OddRecord() {
  ConfigRecord r{};
  // The fill comes first and the fixed bytes below overwrite parts of it. The cast keeps the low
  // eight bits: i = 36 gives 255, i = 37 gives 262, stored as 6.
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>(i * 7 + 3);
  r[0] = 0x12;
  r[1] = 0x34;
  const std::uint8_t colours[8] = {15, 12, 40, 11, 15, 15, 15, 9};  // Text 40, Background 9
  std::copy(std::begin(colours), std::end(colours), r.begin() + 2);
  r[10] = 7;    // third path: 7 characters, the rest filler
  r[76] = 200;  // archive path: a length byte above 64
  r[142] = 64;
  // The port and the word after it are stored low byte first: 9, 0 is port 9, and 2, 1 is 0x0102.
  r[208] = 9;  // port 9
  r[209] = 0;
  r[210] = 0x02;
  r[211] = 0x01;
  return r;
}

class ConfigFileTest : public testing::ShellTest {
 protected:
  void WriteFile(std::span<const std::uint8_t> bytes) {
    std::ofstream out(file_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // Stream-buffer iterators copy raw bytes without skipping whitespace. A file that cannot be
  // opened gives an empty vector, not an error.
  std::vector<std::uint8_t> FileBytes() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The hook returns the error for the chosen step until it has done so the given number of times,
  // and 0, meaning no fault, for other steps. Its count lives in the lambda, so another call of
  // FailStep replaces the hook and counts from 0 again.
  void FailStep(FileStep failing, int error, int times = 1000) {
    rs.files.SetFaultHook([=, count = 0](FileStep step, const std::filesystem::path&) mutable {
      if (step != failing || count >= times) return 0;
      ++count;
      return error;
    });
  }

  testing::TempDir dir_;
  std::filesystem::path file_ = dir_ / "ZN410.CFG";
};

TEST_F(ConfigFileTest, AFileShorterThanTheRecordCountsAsMissing) {
  const SetupConfig before = rs.config;
  EXPECT_TRUE(LoadConfig(rs, file_));  // missing
  ConfigRecord record = EncodeConfig(SetupConfig{});
  WriteFile(std::span(record).first(211));
  EXPECT_TRUE(LoadConfig(rs, file_));
  EXPECT_EQ(rs.config.colours, before.colours);
  EXPECT_FALSE(rs.config.origin.has_value());
  std::filesystem::remove(file_);
  std::filesystem::create_directory(file_);  // not a file at all
  EXPECT_TRUE(LoadConfig(rs, file_));
}

TEST_F(ConfigFileTest, TheRecordIsTakenFromALongerFile) {
  SetupConfig config;
  config.archive_path.SetText("/srv/archive");
  config.port = 3;
  const ConfigRecord record = EncodeConfig(config);
  std::vector<std::uint8_t> longer(record.begin(), record.end());
  longer.resize(300, 0xEE);
  WriteFile(longer);
  EXPECT_FALSE(LoadConfig(rs, file_));
  EXPECT_EQ(rs.config.port, 3);
  EXPECT_EQ(rs.config.archive_path.Text().substr(0, 13), "/srv/archive ");
}

// The offsets follow from the sizes. Two leading bytes and eight colours put the first path at 10;
// a path takes 66 bytes (length, 64 characters, one spare), so the others start at 76 and 142, the
// port at 208 and the carried word at 210.
TEST_F(ConfigFileTest, LayoutOfANewRecord) {
  SetupConfig config;
  config.colours = kColourScheme;
  config.third_path.SetText("");
  config.archive_path.SetText("ARCHIVE");
  config.backup_path.SetText("BACKUP");
  config.port = 2;
  const ConfigRecord r = EncodeConfig(config);
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(r[1], 0);
  EXPECT_TRUE(std::equal(kColourScheme.begin(), kColourScheme.end(), r.begin() + 2));
  // Even an empty text is stored with length 64 and filled with blanks, so the length byte does
  // not tell how long the typed path is.
  EXPECT_EQ(r[10], 64);
  EXPECT_EQ(r[11], ' ');
  EXPECT_EQ(r[76], 64);
  EXPECT_EQ(std::string(r.begin() + 77, r.begin() + 85), "ARCHIVE ");
  EXPECT_EQ(r[142], 64);
  EXPECT_EQ(std::string(r.begin() + 143, r.begin() + 150), "BACKUP ");
  EXPECT_EQ(r[208], 2);
  EXPECT_EQ(r[209], 0);
  EXPECT_EQ(r[210], 2);  // the carried word
  EXPECT_EQ(r[211], 0);
}

TEST_F(ConfigFileTest, SaveThenLoadGivesBackThePathFieldsByteForByte) {
  const ConfigRecord odd = OddRecord();
  DecodeConfig(odd, rs.config, kColourScheme);
  rs.config.origin.reset();  // saved as settings of this run, not as a copy of a file
  ASSERT_FALSE(SaveConfig(rs, file_));
  SetupConfig loaded;
  // Discards the decoded values, so a match below can have come only from the file.
  rs.config = loaded;
  ASSERT_FALSE(LoadConfig(rs, file_));
  for (std::size_t at : {10u, 76u, 142u}) {
    const auto bytes = FileBytes();
    // Compares the full 66 bytes, so the length byte of 200 and the spare byte have to survive
    // too.
    EXPECT_TRUE(std::equal(odd.begin() + at, odd.begin() + at + 66, bytes.begin() + at)) << at;
  }
  EXPECT_EQ(rs.config.third_path.bytes[0], 7);  // the field the screen never changes
}

TEST_F(ConfigFileTest, OutOfRangeValuesTakeDefaultsButTheFileIsKept) {
  const ConfigRecord odd = OddRecord();
  WriteFile(odd);
  ASSERT_FALSE(LoadConfig(rs, file_));
  EXPECT_EQ(rs.config.colours[kRoleText], kColourScheme[kRoleText]);
  EXPECT_EQ(rs.config.colours[kRoleBackground], kColourScheme[kRoleBackground]);
  EXPECT_EQ(rs.config.colours[kRoleScreenOutline], 12);
  EXPECT_EQ(rs.config.port, 1);
  EXPECT_EQ(rs.config.carried_word, 0x0102);
  // A length byte of 200 reads as its 64 characters, no further.
  EXPECT_EQ(rs.config.archive_path.Text(), std::string(odd.begin() + 77, odd.begin() + 141));
  EXPECT_EQ(rs.config.third_path.Text(),
            std::string(odd.begin() + 11, odd.begin() + 18) + std::string(57, ' '));

  // The stored port 9 reads as 1, yet the file must keep its 9: a value goes back as it was found
  // unless the setting has been changed since the load.
  ASSERT_FALSE(SaveConfig(rs, file_));  // nothing changed: the same 212 bytes
  EXPECT_EQ(FileBytes(), std::vector<std::uint8_t>(odd.begin(), odd.end()));

  rs.config.colours[kRoleText] = 10;  // changed values are written, the others kept
  rs.config.port = 4;
  ASSERT_FALSE(SaveConfig(rs, file_));
  const auto bytes = FileBytes();
  EXPECT_EQ(bytes[2 + kRoleText], 10);
  EXPECT_EQ(bytes[2 + kRoleBackground], 9);
  EXPECT_EQ(bytes[208], 4);
  EXPECT_EQ(bytes[0], 0x12);
}

// Text keeps 31, while 32 becomes the scheme's 14. Background keeps 7, while 8 becomes the
// scheme's 1; Highlight keeps 16, so the limit of 7 does not apply to it.
TEST_F(ConfigFileTest, RepairsFollowTheRanges) {
  struct Case {
    std::uint8_t stored;
    int slot;
    std::uint8_t decoded;
  };
  const Case cases[] = {
      {31, kRoleText, 31},     {32, kRoleText, 14},     {255, kRoleStatusLine, 15},
      {7, kRoleBackground, 7}, {8, kRoleBackground, 1}, {16, kRoleHighlight, 16},
  };
  for (const auto& c : cases) {
    ConfigRecord r = EncodeConfig(SetupConfig{});
    r[2 + static_cast<std::size_t>(c.slot)] = c.stored;
    SetupConfig config;
    DecodeConfig(r, config, kColourScheme);
    EXPECT_EQ(config.colours[static_cast<std::size_t>(c.slot)], c.decoded) << int(c.stored);
  }
  for (const int port : {0, 1, 4, 5, 0x0101}) {
    ConfigRecord r = EncodeConfig(SetupConfig{});
    r[208] = static_cast<std::uint8_t>(port & 0xFF);
    r[209] = static_cast<std::uint8_t>(port >> 8);
    SetupConfig config;
    DecodeConfig(r, config, kMonoScheme);
    EXPECT_EQ(config.port, port >= 1 && port <= 4 ? port : 1) << port;
  }
}

TEST_F(ConfigFileTest, ARepairedColourTakesTheSchemeOfTheDisplay) {
  ConfigRecord r = EncodeConfig(SetupConfig{});
  r[2 + kRoleText] = 99;
  WriteFile(r);
  // The stored 99 is out of range and needs a replacement. LoadConfig chooses the scheme by the
  // display, whereas DecodeConfig is handed one.
  display.SetMonochrome(true);
  ASSERT_FALSE(LoadConfig(rs, file_));
  EXPECT_EQ(rs.config.colours[kRoleText], kMonoScheme[kRoleText]);
}

TEST_F(ConfigFileTest, AFailedSaveLeavesTheFile) {
  WriteFile(OddRecord());
  FailStep(FileStep::kWrite, EROFS);
  keys.Press(FunctionKey(10));  // the critical-error box: give the save up
  rs.config.port = 2;
  EXPECT_TRUE(SaveConfig(rs, file_));
  const ConfigRecord odd = OddRecord();
  EXPECT_EQ(FileBytes(), std::vector<std::uint8_t>(odd.begin(), odd.end()));
  EXPECT_EQ(StatusLine(1), "");  // the box told the user; nothing more
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(ConfigFileTest, RetryAfterTheDiskIsFreedSaves) {
  // The single fault is used up by the first create, so F2 runs the save again and it succeeds.
  FailStep(FileStep::kCreate, ENOSPC, 1);
  keys.Then([&] { EXPECT_EQ(Trimmed(16, 16, 65), "                    Disk Full;"); });
  keys.Press(FunctionKey(2));
  EXPECT_FALSE(SaveConfig(rs, file_));
  EXPECT_EQ(FileBytes().size(), kConfigFileSize);
}

TEST_F(ConfigFileTest, AnOrdinaryFailureIsToldOnTheStatusLines) {
  // EACCES opens no box, so no key is queued here; the failure goes to the status lines with one
  // beep.
  FailStep(FileStep::kCreate, EACCES);
  EXPECT_TRUE(SaveConfig(rs, file_));
  EXPECT_EQ(StatusLine(1), "Configuration NOT Saved:");
  EXPECT_EQ(StatusLine(2), "Permission denied");
  EXPECT_EQ(display.beeps(), 1);
  EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(ConfigFileTest, AnUnreadableMediumAsksBeforeCountingAsMissing) {
  WriteFile(EncodeConfig(SetupConfig{}));
  FailStep(FileStep::kRead, EIO, 1);
  keys.Press(FunctionKey(2));  // retry: the second read works
  EXPECT_FALSE(LoadConfig(rs, file_));
  // Replaces the spent hook with one that keeps failing, so F10 ends the load, which counts as
  // missing although the file is whole.
  FailStep(FileStep::kRead, EIO);
  keys.Press(FunctionKey(10));
  EXPECT_TRUE(LoadConfig(rs, file_));
}

// A pipe under the name is refused at once (no open that waits for a writer) and told; the
// program then starts as on a first start.
TEST_F(ConfigFileTest, APipeUnderTheNameIsRefusedAndTold) {
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  EXPECT_TRUE(LoadConfig(rs, file_));
  EXPECT_EQ(StatusLine(1), "Configuration NOT Loaded:");
  EXPECT_EQ(StatusLine(2), "Not a regular file");
  EXPECT_EQ(rs.config.port, SetupConfig{}.port);
}

}  // namespace
}  // namespace zn::shell
