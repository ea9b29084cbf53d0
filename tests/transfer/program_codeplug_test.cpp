#include "transfer/program_codeplug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeplug/image_layout.h"
#include "link/frame/radio_command.h"
#include "shell/catalogue/menus.h"
#include "transfer/transfer_fixture.h"

namespace zn::transfer {
namespace {

using platform::FunctionKey;

constexpr int kBlockLineRow = 14;  // body row 8

class ProgramCodeplugTest : public testing::TransferTest {
 protected:
  ProgramCodeplugTest() {
    display.on_present = [this](const platform::Screen& s) {
      const std::string line = testing::RowText(s, kBlockLineRow, 22, 60);
      // Presents without the progress line are skipped, since the number parsing below would throw
      // on other text.
      if (line.rfind("Programming Codeplug Block", 0) != 0) return;
      // The words and two blanks take 28 characters, so the number occupies positions 28 to 30.
      // std::stoi skips blanks in front of a shorter number.
      const int block = std::stoi(line.substr(28, 3));
      // The screen is presented several times per block because the bar moves too, so a repeated
      // number is dropped.
      if (shown_blocks.empty() || shown_blocks.back() != block) {
        shown_blocks.push_back(block);
        writes_when_shown.push_back(FramesOf(link::kWriteMemory));
      }
      // Keeps the write count of the first present with all 61 bar cells filled; -1 means not seen
      // yet.
      if (testing::RowText(s, 20, 10, 70) == std::string(61, '\xB1') && full_bar_writes < 0) {
        full_bar_writes = FramesOf(link::kWriteMemory);
      }
      last_line = line;
      tag = testing::RowTrimmed(s, 5, 2, 40);
      // Must be sampled during the transfer, because the key bar is switched back before Program
      // returns.
      set = rs.key_bar_set;
    };
    HoldCodeplug(RadioImage());
  }

  // What the radio must hold after programming the codeplug in memory.
  std::vector<std::uint8_t> Encoded() const {
    codeplug::CodeplugImage copy = image;
    codeplug::BlankRawImage(copy.raw);
    EXPECT_EQ(codeplug::EncodeCodeplug(copy), 0);
    return testing::ImageBytes(copy.raw);
  }

  void Program(ProgramVariant variant = ProgramVariant::kGetSave) {
    ProgramCodeplug(rs, bus, image, shell::keybar::get_save::kMenu, variant);
  }

  std::vector<int> shown_blocks;
  std::vector<int> writes_when_shown;
  int full_bar_writes = -1;
  std::string last_line;
  std::string tag;
  shell::KeyBarSet set{};
};

TEST_F(ProgramCodeplugTest, WritesExactlyTheEncodedCodeplug) {
  image.personality.two_digit_number = 42;
  rs.codeplug_state = shell::CodeplugChanged;
  const std::vector<std::uint8_t> expected = Encoded();
  Program();
  EXPECT_EQ(testing::ImageBytes(Radio().memory().Image()), expected);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_EQ(last_line, "Programming Codeplug Block  320 of 320.");

  std::vector<int> blocks;
  std::vector<int> writes_before;
  // Block k is announced when k - 1 writes have gone out: block 1 appears before any write, and
  // block 320 after 319.
  for (int k = 1; k <= 320; ++k) {
    blocks.push_back(k);
    writes_before.push_back(k - 1);
  }
  EXPECT_EQ(shown_blocks, blocks);
  EXPECT_EQ(writes_when_shown, writes_before);
  EXPECT_EQ(full_bar_writes, 319);  // the bar advances before each block goes
}

// The first four frames are the serial number check, and the next two open the connection for the
// blocks.
TEST_F(ProgramCodeplugTest, TheConnectionOrderIsSerialCheckOpenBlocksClose) {
  Program();
  const auto& frames = Radio().frames();
  std::vector<std::uint8_t> head;
  for (std::size_t i = 0; i < 6 && i < frames.size(); ++i) head.push_back(frames[i].command());
  EXPECT_EQ(head,
            (std::vector<std::uint8_t>{link::kAccessRadio, link::kAccessRadio, link::kReadMemory,
                                       link::kReadMemory, link::kAccessRadio, link::kSetBusSpeed}));
  EXPECT_EQ(frames[2].header.address, link::kSerialNumberAddress);
  int blocks = 0;
  for (const auto& f : frames) {
    if (f.command() != link::kWriteMemory) continue;
    EXPECT_EQ(f.header.length, 9);
    EXPECT_EQ(f.rate, 7680u);
    // Each block carries 8 bytes, so block index 319 starts at image offset 2552 and the 320
    // blocks cover 2560 bytes. The offset is mapped to a radio address, which is what the frame
    // holds.
    EXPECT_EQ(f.header.address, codeplug::RadioAddressOfOffset(8 * blocks));
    ++blocks;
  }
  EXPECT_EQ(blocks, 320);
  EXPECT_EQ(frames.back().command(), link::kEndConnection);
}

TEST_F(ProgramCodeplugTest, ARadioWhoseSerialDiffersInOneCharacterIsRefusedBeforeAnyBlock) {
  // Only the last character differs from the radio's 776ABCD123, so comparing just a part of the
  // serial number would let this through.
  rs.radio_serial = "776ABCD124";
  rs.codeplug_state = shell::CodeplugChanged;
  keys.Then([this] { EXPECT_TRUE(Shows("Serial Number Does Not Match Radio")) << Screen(); });
  AnswerBox("Error Number  30 Has Occurred:", FunctionKey(2));
  Program();
  EXPECT_EQ(FramesOf(link::kWriteMemory), 0);
  EXPECT_TRUE(shown_blocks.empty());
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  // A refusal still closes the connection, because the serial check had already opened one.
  EXPECT_EQ(Radio().frames().back().command(), link::kEndConnection);
}

// The number goes up before its write, so the failing block 5 is the last one shown. Unlike the
// refusal above, a failed write sends no end of connection, and the codeplug stays marked as
// changed.
TEST_F(ProgramCodeplugTest, ABusFailureAtBlock5LeavesTheStateAndTheConnection) {
  rs.codeplug_state = shell::CodeplugChanged;
  // Serial check (4 requests) and connection (2) go by, then blocks 1 to 4.
  Inject({.kind = sim::FaultKind::kNoReply, .index = 4 + 2 + 4, .count = 4});
  AnswerBox("Msg 5 line 1", FunctionKey(2));  // the failed block write
  AnswerBox("Error Number   2 Has Occurred:", FunctionKey(2));
  Program();
  EXPECT_EQ(keys.remaining(), 0u);
  EXPECT_EQ(shown_blocks.back(), 5);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  EXPECT_EQ(FramesOf(link::kEndConnection), 0);
  EXPECT_EQ(Radio().frames().back().command(), link::kWriteMemory);
}

struct NoCodeplugCase {
  ProgramVariant variant;
  bool box;
};

class NoCodeplugTest : public ProgramCodeplugTest,
                       public ::testing::WithParamInterface<NoCodeplugCase> {};

// The codeplug state is checked before the bus is touched, so the radio sees no frame at all. The
// variant decides only whether the user is told.
TEST_P(NoCodeplugTest, NothingIsSent) {
  rs.codeplug_state = shell::NoCodeplug;
  if (GetParam().box) AnswerBox("Msg 12 line 1", FunctionKey(2));
  Program(GetParam().variant);
  EXPECT_EQ(keys.remaining(), 0u);
  EXPECT_TRUE(Radio().frames().empty());
  EXPECT_EQ(rs.codeplug_state, shell::NoCodeplug);
}

INSTANTIATE_TEST_SUITE_P(Variants, NoCodeplugTest,
                         ::testing::Values(NoCodeplugCase{ProgramVariant::kGetSave, true},
                                           NoCodeplugCase{ProgramVariant::kControlHead, false}));

TEST_F(ProgramCodeplugTest, AModelAndRangeOutsideTheTableAreNotSent) {
  // The held model belongs with range 8. Changing the range alone makes a pair that is not in the
  // table, and the transfer stops before the first frame.
  image.radio_wide.range_code = 1;
  rs.codeplug_state = shell::CodeplugChanged;
  AnswerBox("Radio Not Supported", FunctionKey(2));
  Program();
  EXPECT_TRUE(Radio().frames().empty());
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
}

struct VariantCase {
  ProgramVariant variant;
  std::string_view tag;
  shell::KeyBarSet set;
};

class VariantTest : public ProgramCodeplugTest,
                    public ::testing::WithParamInterface<VariantCase> {};

TEST_P(VariantTest, EachVariantHasItsTagAndKeyBar) {
  rs.menu_id = shell::kGetSaveMenuId;
  Program(GetParam().variant);
  EXPECT_EQ(tag, " " + std::string(GetParam().tag));
  EXPECT_EQ(set, GetParam().set);
  EXPECT_EQ(rs.key_bar_set, shell::keybar::get_save::kMenu);
  EXPECT_EQ(FramesOf(link::kWriteMemory), 320);
}

INSTANTIATE_TEST_SUITE_P(Variants, VariantTest,
                         ::testing::Values(VariantCase{ProgramVariant::kGetSave, ":PGM CPLUG",
                                                       shell::keybar::get_save::kProgram},
                                           VariantCase{ProgramVariant::kControlHead,
                                                       ":PROGRAM CODEPLUG",
                                                       shell::keybar::kBlank}));

struct ForceCase {
  bool force;
  int status;
  int blocks;
};

class ForceTest : public ProgramCodeplugTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ForceWritesIntoARadioOfAnotherSerialNumber) {
  rs.radio_serial = testing::kSerialB;
  // WriteImageToRadio sends the raw bytes as they are, so the test has to do the encoding that
  // ProgramCodeplug otherwise does.
  codeplug::BlankRawImage(image.raw);
  ASSERT_EQ(codeplug::EncodeCodeplug(image), 0);
  EXPECT_EQ(WriteImageToRadio(rs, bus, image.raw, GetParam().force), GetParam().status);
  EXPECT_EQ(FramesOf(link::kWriteMemory), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForceTest,
                         ::testing::Values(ForceCase{false, 30, 0}, ForceCase{true, 0, 320}));

TEST_F(ProgramCodeplugTest, ABusFailureInTheSerialCheckEndsWithItsStatusEvenWhenForced) {
  // A hundred misses outlast all retries, so the check fails on the bus and not on a mismatch.
  // Forcing overrides a differing serial number, but not a radio that cannot be read.
  Inject({.kind = sim::FaultKind::kNoReply, .count = 100});
  EXPECT_EQ(WriteImageToRadio(rs, bus, image.raw, true), 2);
  EXPECT_EQ(FramesOf(link::kWriteMemory), 0);
}

}  // namespace
}  // namespace zn::transfer
