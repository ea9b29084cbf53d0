// The alignment block's checksum and value ranges, and its transfer to and from the radio.
#include "service/alignment_block.h"

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "service/alignment_transfer.h"
#include "service_fixture.h"

namespace zn::testing {
namespace {

using service::AlignmentBlock;

TEST(AlignmentBlock, SealingMakesTheWholeBlockSumToZero) {
  struct Case {
    const char* name;
    std::uint8_t fill;
    std::uint8_t expected;
  };
  // The checksum brings the sum of all 69 bytes to a multiple of 256. Of bytes of 1, the other 68
  // add up to 68, so it must be 256 - 68 = 188, or BCh; bytes of FFh count as -1 each, which takes
  // 68, or 44h.
  for (const Case& c :
       {Case{"all zero", 0x00, 0x00}, Case{"all one", 0x01, 0xBC}, Case{"all FFh", 0xFF, 0x44}}) {
    AlignmentBlock b;
    b.bytes.fill(c.fill);
    b.Seal();
    EXPECT_EQ(b.at(service::kAlignmentChecksumOffset), c.expected) << c.name;
    EXPECT_TRUE(b.SumsToZero()) << c.name;
  }
  AlignmentBlock b = TypicalBlock();
  // One byte raised by 1 without sealing again leaves a sum of 1.
  b.at(service::kWarpOffset) += 1;
  EXPECT_FALSE(b.SumsToZero());
}

TEST(AlignmentBlock, RangesLeaveRoomForTheLargestCalibrationPoint) {
  const AlignmentBlock b = TypicalBlock();
  // The limit follows the block's largest point, not point 7, whose 10 would allow 126 - 10 = 116.
  EXPECT_EQ(service::MaxPowerValue(b), 106);
  EXPECT_EQ(service::MaxDeviationValue(b), 58);
  EXPECT_EQ(b.power_calibration(7), 10);
  EXPECT_EQ(b.deviation_calibration(7), 5);
}

TEST(AlignmentBlock, IsImageOffsets3BhTo7FhOfTheCodeplug) {
  codeplug::RawImage image{};
  // 3Bh to 7Fh are 69 bytes, so the first, the warp and the checksum byte stand for the whole
  // range.
  image[0x3B] = 0x4A;
  image[0x3B + 34] = 0x66;
  image[0x7F] = 0x12;
  const AlignmentBlock b = service::AlignmentBlockOfImage(image);
  EXPECT_EQ(b.at(0), 0x4A);
  EXPECT_EQ(b.at(service::kWarpOffset), 0x66);
  EXPECT_EQ(b.at(service::kAlignmentChecksumOffset), 0x12);
  codeplug::RawImage back{};
  service::PutAlignmentBlock(b, back);
  // The other bytes started as zero in both images, so equality also shows that nothing outside
  // the block was written.
  EXPECT_EQ(back, image);
  EXPECT_EQ(service::AlignmentAddress(service::kWarpOffset), 0xB65D);
}

class AlignmentTransferTest : public ServiceTest {};

TEST_F(AlignmentTransferTest, ReadingOpensServiceModeOnPointZeroAndReadsInEights) {
  AlignmentBlock block;
  ASSERT_EQ(service::ReadAlignmentBlock(service_radio, block), link::BusStatus::kOk);
  EXPECT_EQ(block.bytes, TypicalBlock().bytes);
  std::vector<Sent> expected = {
      {link::kAccessRadio, 0, 0, 0},
      {link::kSetBusSpeed, 2, 0, link::kFastSpeedCode},
      {link::kEnterServiceMode, 0, 0, 0},
      {link::kSelectTestPoint, 2, 0, 0x80},
  };
  for (int i = 0; i < 8; ++i) {
    expected.push_back({link::kReadMemory, 9, static_cast<std::uint16_t>(0xB63B + 8 * i), 0});
  }
  expected.push_back({link::kReadMemory, 6, 0xB63B + 64, 0});
  EXPECT_EQ(Sends(), expected);
  EXPECT_EQ(rs.codeplug_state, shell::NoCodeplug);
}

TEST_F(AlignmentTransferTest, ReadingStopsWhenTheRadioDoesNotAnswer) {
  line->Inject({sim::FaultKind::kNoReply, 0, 0, 100}, clock.Now());
  AlignmentBlock block;
  EXPECT_EQ(service::ReadAlignmentBlock(service_radio, block), link::BusStatus::kNoAcknowledge);
  // Access may be tried more than once, but no later step may be sent to a radio that is silent.
  for (const Sent& s : Sends()) EXPECT_EQ(s.command, link::kAccessRadio);
}

TEST_F(AlignmentTransferTest, WritingSealsAndSendsSixteensWithTheRest) {
  AlignmentBlock block = TypicalBlock();
  block.at(service::kPowerSetOffset) = 77;  // checksum now stale
  // The write does not open service mode itself. Clearing the records afterwards leaves only the
  // write's own requests to count.
  link.EnterServiceMode();
  radio->ClearRecords();
  ASSERT_EQ(service::WriteAlignmentBlock(service_radio, block), link::BusStatus::kOk);
  const std::vector<Sent> sent = Sends();
  ASSERT_EQ(sent.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sent[i].command, link::kWriteMemory);
    EXPECT_EQ(sent[i].length, 17);
    EXPECT_EQ(sent[i].address, 0xB63B + 16 * i);
  }
  EXPECT_EQ(sent[4].length, 6);
  // The block passed in had a stale checksum and now equals the radio's copy, so the write seals
  // the caller's block in place.
  EXPECT_EQ(RadioBlock().bytes, block.bytes);
  EXPECT_TRUE(RadioBlock().SumsToZero());
  EXPECT_EQ(RadioBlock().at(service::kPowerSetOffset), 77);
}

}  // namespace
}  // namespace zn::testing
