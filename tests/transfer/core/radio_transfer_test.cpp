// The transfers without a screen, on an in-process simulated radio and a virtual clock: what the
// host is told and asked, in order, and where a stop between blocks, a refusal or a bus failure
// leaves the radio.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"
#include "link/frame/radio_command.h"
#include "link/sim_link_fixture.h"
#include "sim/radio_memory.h"
#include "transfer/core/radio_clone.h"
#include "transfer/core/radio_image_read.h"
#include "transfer/core/radio_image_write.h"

namespace zn::transfer {
namespace {

// Calls the read, write, program and clone functions directly and compares three views of each
// transfer: its TransferResult, the calls its host recorded and the frames and memory of the
// simulated radio. RecordingTransferHost turns every call into a short text, so a test can check
// order and number as well as answers. The radio's memory and frame log last for a whole test, so
// tests with several cases take a fresh snapshot, or a starting frame, for each case.
constexpr std::string_view kSerial = "776ABCD123";
constexpr std::string_view kOtherSerial = "776WXYZ987";
constexpr std::string_view kModel = "V58QRN5PB1_W";  // range 8
constexpr int kBlockSize = 8;
constexpr int kBlocks = 320;

std::vector<std::uint8_t> Bytes(const codeplug::RawImage& raw) {
  return {raw.begin(), raw.begin() + codeplug::kImageSize};
}

// Writes down every call in order; stops after `stop_after` blocks, answers the control-head
// question with `accept_other_head`.
class RecordingTransferHost final : public TransferHost {
 public:
  void BlocksStarting(TransferKind, int blocks) override {
    calls.push_back("start " + std::to_string(blocks));
  }
  void BlockStarting(TransferKind, int block, int) override {
    calls.push_back("block " + std::to_string(block));
  }
  void BlockDone(TransferKind, int block, int) override {
    // Blocks are numbered from 1, so the number of the last finished block is also the count of
    // finished blocks.
    calls.push_back("done " + std::to_string(block));
    done = block;
  }
  bool StopRequested() override {
    // The question is recorded before it is answered, so the one that ends a transfer is counted
    // too. With stop_after 57 the questions after blocks 1 to 56 get no and the one after block 57
    // gets yes.
    calls.push_back("stop?");
    return stop_after >= 0 && done >= stop_after;
  }
  void Encoded(int result) override { calls.push_back("encoded " + std::to_string(result)); }
  void ModelNotRead(link::BusStatus s) override {
    calls.push_back("model not read " + std::to_string(link::StatusNumber(s)));
  }
  bool AcceptOtherControlHead() override {
    calls.push_back("other head?");
    return accept_other_head;
  }
  void TargetAdopted(const codeplug::CodeplugImage& image) override {
    calls.push_back("adopted " + image.personality.serial_number);
  }

  bool Called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  // Counts by the start of the text: "block " with its space finds each block begun, whatever its
  // number.
  long Count(std::string_view prefix) const {
    return std::count_if(calls.begin(), calls.end(),
                         [&](const std::string& c) { return c.starts_with(prefix); });
  }

  std::vector<std::string> calls;
  int stop_after = -1;
  bool accept_other_head = false;

 private:
  // Not set back when a transfer starts, so a host with a stop should serve one transfer only.
  int done = 0;
};

class RadioTransferTest : public testing::SimLinkTest {
 protected:
  RadioTransferTest()
      : SimLinkTest(testing::MemoryOf(testing::RadioCodeplug(kModel, 8, kSerial))) {}

  // Returns a copy, so an image taken before a transfer stays as it was while the radio changes.
  codeplug::RawImage RadioImage() const {
    codeplug::RawImage raw{};
    const sim::CodeplugBytes bytes = radio->memory().Image();
    std::copy(bytes.begin(), bytes.end(), raw.begin());
    return raw;
  }
  // Frames of `command` the radio took, from frame `from` on.
  int FramesOf(std::uint8_t command, std::size_t from = 0) const {
    int n = 0;
    const auto& frames = radio->frames();
    // The log grows with every transfer. A caller that notes its size beforehand and passes it as
    // `from` counts the frames of one transfer alone.
    for (std::size_t i = from; i < frames.size(); ++i) n += frames[i].command() == command ? 1 : 0;
    return n;
  }
  bool LastFrameIs(std::uint8_t command) const {
    // back() on an empty log is undefined, so the emptiness test has to come first.
    return !radio->frames().empty() && radio->frames().back().command() == command;
  }

  RecordingTransferHost host_calls;
};

TEST_F(RadioTransferTest, AReadGivesTheRadioImageAndTellsTheHostOfEveryBlockInOrder) {
  codeplug::RawImage raw{};
  codeplug::BlankRawImage(raw);
  const TransferResult result = ReadRadioImage(link, raw, host_calls, kBlockSize);
  EXPECT_TRUE(result.done());
  EXPECT_EQ(result.blocks, kBlocks);
  EXPECT_EQ(result.blocks_done, kBlocks);
  EXPECT_EQ(Bytes(raw), Bytes(RadioImage()));
  // One start, then 320 "block", 320 "done" and 319 "stop?" calls, which makes 960.
  ASSERT_EQ(host_calls.calls.size(), 1u + 3u * kBlocks - 1u);
  EXPECT_EQ(host_calls.calls[0], "start 320");
  EXPECT_EQ(host_calls.calls[1], "block 1");
  EXPECT_EQ(host_calls.calls[2], "done 1");
  EXPECT_EQ(host_calls.calls[3], "stop?");
  EXPECT_EQ(host_calls.calls.back(), "done 320");  // no question after the last block
  EXPECT_TRUE(LastFrameIs(link::kEndConnection));
}

// A stop is asked for between blocks and honoured at once: a read closes its connection, a
// program leaves it as a bus failure would; neither sends a block after the stop.
TEST_F(RadioTransferTest, AStopBetweenBlocksEndsTheLoopThereAndCountsWhatTravelled) {
  struct Case {
    TransferKind kind;
    int stop_after;
  };
  for (const Case c : {Case{TransferKind::kRead, 1}, Case{TransferKind::kRead, 100},
                       Case{TransferKind::kProgram, 1}, Case{TransferKind::kProgram, 57}}) {
    // Earlier cases, and the writes that put the radio back, have already left frames in the log;
    // counting starts behind them.
    const std::size_t from = radio->frames().size();
    const codeplug::RawImage before = RadioImage();
    // Each case has a host of its own to carry the stop. The fixture's host_calls, which asks for
    // no stop, serves the write that puts the radio back.
    RecordingTransferHost host;
    host.stop_after = c.stop_after;
    codeplug::RawImage raw{};
    TransferResult result;
    // Another model number than the radio's but the same serial number, so the write is not
    // refused and its image is not the one the radio holds.
    codeplug::CodeplugImage other = testing::RadioCodeplug("V58QRN5PB4_W", 8, kSerial);
    if (c.kind == TransferKind::kRead) {
      result = ReadRadioImage(link, raw, host, kBlockSize);
      // The model code, then the blocks.
      EXPECT_EQ(FramesOf(link::kReadMemory, from), 1 + c.stop_after);
      EXPECT_TRUE(LastFrameIs(link::kEndConnection));
    } else {
      result = WriteRadioImage(link, other.raw, kSerial, false, host, kBlockSize);
      EXPECT_EQ(FramesOf(link::kWriteMemory, from), c.stop_after);
      EXPECT_EQ(FramesOf(link::kEndConnection, from), 0);
      const codeplug::RawImage after = RadioImage();
      // 57 blocks of 8 bytes make 456: bytes 0 to 455 must come from the new image, and byte 456
      // onward must still be the radio's old ones.
      const auto written = static_cast<std::size_t>(c.stop_after * kBlockSize);
      EXPECT_TRUE(std::equal(after.begin(), after.begin() + written, other.raw.begin()));
      EXPECT_TRUE(std::equal(after.begin() + written, after.begin() + codeplug::kImageSize,
                             before.begin() + written));
    }
    EXPECT_TRUE(result.stopped()) << c.stop_after;
    EXPECT_FALSE(result.done());
    EXPECT_EQ(result.blocks, kBlocks);
    EXPECT_EQ(result.blocks_done, c.stop_after);
    // Counts blocks begun, not finished, so it would show a block started after the stop.
    EXPECT_EQ(host.Count("block "), c.stop_after);
    // Put the radio back for the next case.
    ASSERT_TRUE(WriteRadioImage(link, before, kSerial, true, host_calls, kBlockSize).done());
  }
}

TEST_F(RadioTransferTest, AProgramIntoAnotherRadioIsRefusedBeforeAnyBlock) {
  const codeplug::RawImage before = RadioImage();
  codeplug::CodeplugImage other = testing::RadioCodeplug(kModel, 8, kOtherSerial);
  const TransferResult result = ProgramImage(link, other, kOtherSerial, host_calls, kBlockSize);
  EXPECT_EQ(result.status, codeplug::kSerialNumberMismatch);
  // The refusal comes before the block count is set or announced: encoding is the one thing the
  // host hears of.
  EXPECT_EQ(result.blocks, 0);
  EXPECT_EQ(FramesOf(link::kWriteMemory), 0);
  EXPECT_EQ(host_calls.calls, std::vector<std::string>{"encoded 0"});
  EXPECT_EQ(Bytes(RadioImage()), Bytes(before));
}

TEST_F(RadioTransferTest, ACodeplugThatDoesNotEncodeNeverReachesTheBus) {
  codeplug::CodeplugImage image = testing::RadioCodeplug(kModel, 8, kSerial);
  image.personality.model_number = "V99QRN5PB1_W";  // no such model: 21
  const TransferResult result = ProgramImage(link, image, kSerial, host_calls, kBlockSize);
  // The encoder's result becomes the status of the transfer, and the same number, 21, is told to
  // the host. Encoding comes before the serial number check, so the radio sees no frame at all.
  EXPECT_EQ(result.status, codeplug::kRadioNotSupported);
  EXPECT_TRUE(radio->frames().empty());
  EXPECT_EQ(host_calls.calls, std::vector<std::string>{"encoded 21"});
}

TEST_F(RadioTransferTest, ABusFailureInTheLoopCountsOnlyTheBlocksThatTravelled) {
  codeplug::CodeplugImage image = testing::RadioCodeplug(kModel, 8, kSerial);
  image.personality.two_digit_number = 42;
  // The serial check (4 requests) and the connection (2) pass, then 10 blocks.
  Inject(sim::Fault{.kind = sim::FaultKind::kSilentAfter, .count = 4 + 2 + 10});
  const TransferResult result = ProgramImage(link, image, kSerial, host_calls, kBlockSize);
  EXPECT_EQ(result.status, link::StatusNumber(link::BusStatus::kNoAcknowledge));
  EXPECT_EQ(result.blocks_done, 10);
  // Block 11 is begun but gets no acknowledge: it counts as started, yet is neither done nor
  // followed by a question.
  EXPECT_EQ(host_calls.Count("block "), 11);
  EXPECT_EQ(host_calls.Count("stop?"), 10);
}

class RadioCloneTest : public RadioTransferTest {
 protected:
  // The fleet codeplug: another radio's, with a two-digit number of its own.
  codeplug::CodeplugImage Fleet(std::string_view model = kModel) {
    codeplug::CodeplugImage fleet = testing::RadioCodeplug(model, 8, kOtherSerial, 40);
    fleet.personality.two_digit_number = 7;
    return fleet;
  }
};

TEST_F(RadioCloneTest, TheTargetKeepsItsSerialNumberAndAlignmentAndTakesTheRest) {
  const codeplug::RawImage target = RadioImage();
  codeplug::CodeplugImage fleet = Fleet();
  // Worked out before the clone, because CloneImage puts the target's serial number into fleet and
  // overwrites the radio.
  const codeplug::CodeplugImage expected = testing::ClonedInto(fleet, target, kSerial);

  const TransferResult result = CloneImage(link, fleet, kModel, host_calls, kBlockSize);
  EXPECT_TRUE(result.done());
  EXPECT_EQ(Bytes(RadioImage()), Bytes(expected.raw));
  EXPECT_EQ(fleet.personality.serial_number, kSerial);
  EXPECT_TRUE(host_calls.Called("adopted " + std::string(kSerial)));
  // Both sides are kModel, so there is no difference in control head to ask about.
  EXPECT_FALSE(host_calls.Called("other head?"));
}

// The control head is asked about; no leaves radio and codeplug as they were, yes clones.
TEST_F(RadioCloneTest, AnotherControlHeadIsAskedAbout) {
  const std::string_view other_head = "V58QRN5PB4_W";  // control-head digit 4
  // No has to come first: it leaves the radio as it was, so the second pass meets the same
  // difference. After a yes the radio would already have taken the fleet's codeplug.
  for (const bool accept : {false, true}) {
    const codeplug::RawImage before = RadioImage();
    codeplug::CodeplugImage fleet = Fleet(other_head);
    RecordingTransferHost host;
    host.accept_other_head = accept;
    const TransferResult result = CloneImage(link, fleet, other_head, host, kBlockSize);
    EXPECT_TRUE(host.Called("other head?"));
    EXPECT_EQ(result.done(), accept);
    // A refused question is not an error: status stays 0 both times, so a caller has to look at
    // done() or cancelled to know whether anything was written.
    EXPECT_EQ(result.cancelled, !accept);
    EXPECT_EQ(result.status, 0);
    if (!accept) {
      EXPECT_EQ(Bytes(RadioImage()), Bytes(before));
      EXPECT_EQ(fleet.personality.serial_number, kOtherSerial);
      EXPECT_EQ(host.Count("adopted"), 0);
    } else {
      EXPECT_EQ(fleet.personality.serial_number, kSerial);
    }
  }
}

TEST_F(RadioCloneTest, ARadioOfAnotherBandOrRangeIsRefusedAndNothingIsAdopted) {
  struct Case {
    std::string_view model;
    codeplug::RangeCode range;
  };
  // The first case differs from the radio in model and range, the second keeps the radio's model
  // and differs in range alone, 7 against 8.
  for (const Case c : {Case{"V24QRN5PB1_W", 6}, Case{kModel, 7}}) {
    codeplug::CodeplugImage fleet = Fleet();
    fleet.radio_wide.range_code = c.range;
    const TransferResult result = CloneImage(link, fleet, c.model, host_calls, kBlockSize);
    EXPECT_EQ(result.status, codeplug::kModelsDoNotMatch) << c.model;
    EXPECT_EQ(fleet.personality.serial_number, kOtherSerial);
    // Counts from the start of the log, so it covers this case and the one before.
    EXPECT_EQ(FramesOf(link::kWriteMemory), 0);
  }
}

TEST_F(RadioCloneTest, ATargetThatDoesNotAnswerIsToldToTheHost) {
  // A count of 100 keeps the radio from replying to repeated requests as well, so trying again
  // does not help.
  Inject(sim::Fault{.kind = sim::FaultKind::kNoReply, .count = 100});
  codeplug::CodeplugImage fleet = Fleet();
  const TransferResult result = CloneImage(link, fleet, kModel, host_calls, kBlockSize);
  EXPECT_EQ(result.status, link::StatusNumber(link::BusStatus::kNoAcknowledge));
  // The number is that of kNoAcknowledge, the same as in the result, so host and caller learn of
  // one and the same failure.
  EXPECT_TRUE(host_calls.Called("model not read 2")) << ::testing::PrintToString(host_calls.calls);
}

}  // namespace
}  // namespace zn::transfer
