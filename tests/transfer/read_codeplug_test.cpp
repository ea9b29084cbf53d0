/*
 * Reads a simulated radio's codeplug through ReadCodeplug and checks the requests sent, the
 * progress shown and the run state left behind. A read first queries the model code at normal
 * speed, then fetches the image block by block at high speed, and only a complete read replaces
 * what is in memory. The display hook records progress while the read runs, because the screen has
 * moved on by the time Read() returns. Tests therefore arrange the radio, the faults and the key
 * answers first. Those needing a special image encode it, alter its bytes and plug in a second
 * radio that holds them.
 */
#include "transfer/read_codeplug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codeplug/image_layout.h"
#include "codeplug/mode_block.h"
#include "codeplug/raw_image.h"
#include "link/frame/radio_command.h"
#include "shell/catalogue/menus.h"
#include "transfer/transfer_fixture.h"

namespace zn::transfer {
namespace {

using platform::FunctionKey;

constexpr int kBlockLineRow = 14;  // body row 8

class ReadCodeplugTest : public testing::TransferTest {
 protected:
  ReadCodeplugTest() {
    // Every block number the user was shown, in order, and the screen as the last block left it.
    display.on_present = [this](const platform::Screen& s) {
      const std::string line = testing::RowText(s, kBlockLineRow, 24, 57);
      // Later presents without the progress line are ignored, so the saved screen, bar and tag
      // remain those of the last block.
      if (line.rfind("Reading Codeplug Block", 0) != 0) return;
      // "Reading Codeplug Block" and two blanks fill positions 0 to 23, which puts the number at
      // 24 to 26.
      const int block = std::stoi(line.substr(24, 3));
      if (shown_blocks.empty() || shown_blocks.back() != block) shown_blocks.push_back(block);
      last_transfer_screen = testing::ScreenText(s);
      last_bar = testing::RowText(s, 20, 10, 70);
      tag_during_read = testing::RowTrimmed(s, 5, 2, 40);
    };
  }

  void Read() { ReadCodeplug(rs, bus, image, shell::keybar::get_save::kMenu); }

  std::vector<int> shown_blocks;
  std::string last_transfer_screen;
  std::string last_bar;
  std::string tag_during_read;
};

std::vector<int> OneTo(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

TEST_F(ReadCodeplugTest, ReadsAll320BlocksAndDecodesThem) {
  Read();
  EXPECT_EQ(shown_blocks, OneTo(320));
  EXPECT_NE(last_transfer_screen.find("READ RADIO CODEPLUG"), std::string::npos);
  EXPECT_NE(last_transfer_screen.find("Reading Codeplug Block  320 of 320"), std::string::npos);
  EXPECT_EQ(last_bar, std::string(61, '\xB1'));
  EXPECT_EQ(tag_during_read, " :READ CODEPLUG");
  // One present per block for its number, one per bar cell, and a few around them.
  EXPECT_LT(display.presents(), 320 + 61 + 20);

  // The raw buffer must still equal the radio's memory byte for byte after decoding.
  EXPECT_EQ(testing::ImageBytes(image.raw), testing::ImageBytes(Radio().memory().Image()));
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_EQ(rs.radio_serial, testing::kSerialA);
  EXPECT_EQ(rs.model_number, testing::kUhfModel);
  EXPECT_EQ(image.personality.serial_number, testing::kSerialA);
  EXPECT_EQ(Row(3, 2, 40), "Corvanta       Model: V58QRN5PB1_W");
  EXPECT_EQ(rs.key, shell::KeyRedraw);
  EXPECT_EQ(rs.key_bar_set, shell::keybar::get_save::kMenu);
}

TEST_F(ReadCodeplugTest, TheModelQueryGoesAtNormalSpeedAndTheBlocksFast) {
  Read();
  const auto& frames = Radio().frames();
  // Stops the test here if the frames are missing, since the next lines index the first two
  // directly.
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[0].command(), link::kAccessRadio);
  EXPECT_EQ(frames[1].header.address, link::kModelCodeAddress);
  EXPECT_EQ(frames[0].rate, 952u);
  EXPECT_EQ(frames[1].rate, 952u);

  std::vector<std::uint16_t> addresses;
  for (const auto& f : frames) {
    // Leaves out the model query, which is also a memory read but goes at the normal rate and is
    // not a block.
    if (f.command() != link::kReadMemory || f.header.address == link::kModelCodeAddress) continue;
    EXPECT_EQ(f.rate, 7680u) << std::hex << f.header.address;
    EXPECT_EQ(f.header.length, 9);
    addresses.push_back(f.header.address);
  }
  std::vector<std::uint16_t> expected;
  // Offsets 0 to 2552 in steps of 8 give the 320 blocks, and the comparison also fixes their
  // order.
  for (int offset = 0; offset < 2560; offset += 8)
    expected.push_back(codeplug::RadioAddressOfOffset(offset));
  EXPECT_EQ(addresses, expected);
  EXPECT_EQ(frames.back().command(), link::kEndConnection);
  // The radio is switched to the high rate once and is back at the normal one when the read is
  // over.
  EXPECT_EQ(Radio().listen_rates(), (std::vector<unsigned>{952, 7680, 952}));
}

TEST_F(ReadCodeplugTest, ABusFailureAtBlock100LeavesTheCodeplugAsItWas) {
  // The held codeplug differs from the radio's in serial number and alignment, so anything taken
  // over from the broken read would show up in the comparisons below.
  HoldCodeplug(testing::RadioCodeplug(testing::kUhfModel, 8, testing::kSerialB, 40).raw);
  const codeplug::CodeplugImage before = image;
  // Model query (2 requests) and connection (2) go by, then blocks 1 to 99.
  Inject({.kind = sim::FaultKind::kNoReply, .index = 2 + 2 + 99, .count = 4});
  keys.Then([this] { EXPECT_TRUE(Shows("Serial Bus Error")) << Screen(); });
  AnswerBox("Error Number   2 Has Occurred:", FunctionKey(2));
  Read();
  // Block 100 is shown although it never arrived, because its number is put up before the request.
  EXPECT_EQ(shown_blocks, OneTo(100));
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_EQ(image.personality, before.personality);
  EXPECT_EQ(image.radio_wide, before.radio_wide);
  EXPECT_EQ(rs.radio_serial, testing::kSerialB);
  // The four misses are used up by block 100, so the closing frame gets through and the radio
  // returns to its idle state.
  EXPECT_EQ(Radio().frames().back().command(), link::kEndConnection);
  EXPECT_EQ(Radio().frames().back().response, link::kEndConnection);  // the radio took it
  EXPECT_EQ(keys.remaining(), 0u);
}

// No connection was ever made, so there is none to end. A fault of 100 misses outlasts the four
// attempts.
TEST_F(ReadCodeplugTest, ARadioThatNeverAnswersGetsNoEndConnection) {
  Inject({.kind = sim::FaultKind::kNoReply, .count = 100});
  AnswerBox("Error Number   2 Has Occurred:", FunctionKey(2));
  Read();
  EXPECT_EQ(FramesOf(link::kEndConnection), 0);
  EXPECT_EQ(FramesOf(link::kAccessRadio), 4);  // the four attempts, no recovery
  EXPECT_TRUE(shown_blocks.empty());
  EXPECT_EQ(rs.codeplug_state, shell::NoCodeplug);
}

struct UnsavedCase {
  int answer;
  bool reads;
};

class UnsavedChangesTest : public ReadCodeplugTest,
                           public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedChangesTest, TheQuestionDecidesWhetherTheRadioIsRead) {
  HoldCodeplug(testing::RadioCodeplug(testing::kUhfModel, 8, testing::kSerialB).raw);
  // Has to follow HoldCodeplug, which marks the codeplug as unchanged; without unsaved changes the
  // question would not come up.
  rs.codeplug_state = shell::CodeplugChanged;
  AnswerBox("Msg 5 line 1", FunctionKey(GetParam().answer));
  Read();
  if (GetParam().reads) {
    // 320 blocks and the one model query make 321 reads. With the other answer not a single frame
    // goes out.
    EXPECT_EQ(FramesOf(link::kReadMemory), 321);
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
    EXPECT_EQ(rs.radio_serial, testing::kSerialA);
  } else {
    EXPECT_TRUE(Radio().frames().empty());
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
    EXPECT_EQ(rs.radio_serial, testing::kSerialB);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedChangesTest,
                         ::testing::Values(UnsavedCase{2, true}, UnsavedCase{10, false}));

TEST_F(ReadCodeplugTest, AModelCodeNotInTheTableIsAbortedAfterTheRead) {
  sim::RadioMemory memory = Radio().memory();
  // Changes a copy of the memory, which then goes into a second radio. That radio has index 1,
  // hence the index in the frame count below.
  memory.Write(link::kModelCodeAddress, 0x0A);
  Plug(AddRadio(memory));
  AnswerBox("Operation Was Aborted", FunctionKey(2));
  Read();
  // All reads take place before the unknown model is rejected, and nothing of the image is kept.
  EXPECT_EQ(FramesOf(link::kReadMemory, 1), 321);
  EXPECT_EQ(rs.codeplug_state, shell::NoCodeplug);
  EXPECT_EQ(rs.model_number, "");
}

TEST_F(ReadCodeplugTest, DecodeFindingsAreShownInOrderAndTheCodeplugIsLoaded) {
  codeplug::CodeplugImage source = testing::RadioCodeplug(testing::kUhfModel, 8, testing::kSerialA);
  // Flipping one bit of a stored checksum guarantees a mismatch while the data it covers stays
  // intact.
  source.raw[0x02E] ^= 0x01;                              // header checksum: message 43
  source.raw[codeplug::ModeBlockOffset(2) + 15] ^= 0x01;  // mode 2's block checksum
  Plug(AddRadio(testing::MemoryOf(source.raw)));
  AnswerBox("Msg 43 line 1", FunctionKey(2));
  // Looks at the same box as the answer queued next: it must name mode 02 as well as the checksum
  // error.
  keys.Then([this] { EXPECT_TRUE(Shows("02")) << Screen(); });
  AnswerBox("Checksum error in personality", FunctionKey(2));
  Read();
  EXPECT_EQ(keys.remaining(), 0u);
  // The findings are only reported. Once both boxes are answered the codeplug counts as loaded.
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_EQ(rs.radio_serial, testing::kSerialA);
}

// A tone of 1000 Hz or more is told on the status lines when such a codeplug is read.
TEST_F(ReadCodeplugTest, AToneOf1000HzOrMoreIsToldOnTheStatusLines) {
  using namespace codeplug;
  CodeplugImage source = testing::RadioCodeplug(testing::kUhfModel, 8, testing::kSerialA);
  source.personality.mode(1).receive_squelch = SquelchType::kTq;
  source.personality.mode(1).receive_code = "1000";
  BlankRawImage(source.raw);
  ASSERT_EQ(EncodeCodeplug(source), 0);
  // Written straight into the encoded image, replacing the word that the encoder made from "1000".
  WriteWord(source.raw, ModeBlockOffset(1) + 4, 463);  // 1049.7 Hz
  // The block's last byte is the checksum of the 15 before it. It must be renewed after the
  // change, or the read would stop at a checksum box.
  source.raw[ModeBlockOffset(1) + 15] = ImageChecksum(source.raw, ModeBlockOffset(1), 15);
  Plug(AddRadio(testing::MemoryOf(source.raw)));
  std::vector<std::string> status_seen;
  // Replaces the fixture's hook, so its block records stay empty here. The message may be gone
  // when Read() ends, so each new text of the line is collected as it appears.
  display.on_present = [&](const platform::Screen& s) {
    const std::string line = testing::RowTrimmed(s, 4, 42, 79);
    if (status_seen.empty() || status_seen.back() != line) status_seen.push_back(line);
  };
  Read();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_NE(
      std::find(status_seen.begin(), status_seen.end(), "Mode 01 Rx Tone Of 1000 Hz Or More;"),
      status_seen.end());
}

struct DivisorCase {
  std::uint16_t divisor;
  int blocks;
};

class BlockDivisorTest : public ReadCodeplugTest,
                         public ::testing::WithParamInterface<DivisorCase> {};

// The run state's divisor sets the block size; one that cannot be a block size is taken as 8.
TEST_P(BlockDivisorTest, TheDivisorSetsTheBlockCount) {
  rs.read_block_divisor = GetParam().divisor;
  Read();
  EXPECT_EQ(shown_blocks.size(), static_cast<std::size_t>(GetParam().blocks));
  // The extra read is the model query, which does not depend on the divisor.
  EXPECT_EQ(FramesOf(link::kReadMemory), GetParam().blocks + 1);
  EXPECT_EQ(testing::ImageBytes(image.raw), testing::ImageBytes(Radio().memory().Image()));
}

INSTANTIATE_TEST_SUITE_P(Divisors, BlockDivisorTest,
                         ::testing::Values(DivisorCase{8, 320}, DivisorCase{4, 640},
                                           DivisorCase{0, 320}, DivisorCase{3, 320},
                                           DivisorCase{16, 320}));

}  // namespace
}  // namespace zn::transfer
