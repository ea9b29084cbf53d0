/*
 * Feeds ReplyReceiver with replies built by EncodeFrame, character by character, and checks the
 * status it decides on. The receiver skips what comes before the start character, then collects
 * pairs until the data and the checksum are in, or an error ends the reply. TimedOut gives the
 * status when characters stop coming, and CopyInto hands over a finished packet. Broken replies
 * are made by changing one character of a good one.
 */
#include "link/reply_receiver.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/bus_settings.h"
#include "link/frame/radio_command.h"

namespace zn::link {
namespace {

using platform::RxChar;

std::vector<RxChar> Reply(std::uint8_t code, std::vector<std::uint8_t> data,
                          std::uint16_t address = 0x7800) {
  const Frame f =
      EncodeFrame(kStartReply, {code, static_cast<std::uint8_t>(data.size()), address}, data);
  std::vector<RxChar> out;
  for (std::uint8_t c : f.chars()) out.push_back(RxChar{c});
  return out;
}

// Feeds until the receiver decides; nothing when it still wants more at the end.
std::optional<BusStatus> FeedAll(ReplyReceiver& r, const std::vector<RxChar>& chars) {
  for (const RxChar& c : chars) {
    // Tests whether there is a decision, not its value, so kOk ends the loop as well as an error
    // does.
    if (auto done = r.Feed(c)) return done;
  }
  return std::nullopt;
}

struct ReplyCase {
  const char* name;
  std::vector<RxChar> chars;
  BusStatus status;
};

std::vector<RxChar> Concat(std::vector<RxChar> a, const std::vector<RxChar>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<RxChar> With(std::vector<RxChar> chars, std::size_t i, RxChar c) {
  chars[i] = c;
  return chars;
}

// 19 characters: the start at index 0, then two per packet byte. Packet byte k sits at 1 + 2k and
// 2 + 2k, so index 3 is in the command, 9 in the low address byte, 12 in the first data byte, and
// 18 ends the checksum.
const std::vector<RxChar> kGood = Reply(kReadMemory, {0x00, 0x11, 0x22});

std::vector<ReplyCase> ReplyCases() {
  // Error flags count only after the start, so the flagged 00h before kGood is skipped. The
  // overrun case also changes a digit, yet the flag decides: kCollision, not kBadChecksum.
  return {
      {"HeaderAndChecksumOnly", Reply(kAccessRadio, {}), BusStatus::kOk},
      {"WithData", kGood, BusStatus::kOk},
      {"LateEchoAndNoiseSkipped",
       Concat({RxChar{'?'}, RxChar{0x7F}, RxChar{0x00, true, true, true}}, kGood), BusStatus::kOk},
      {"ParityErrorAfterStart", With(kGood, 3, RxChar{'0', true}), BusStatus::kParityError},
      {"FramingErrorAfterStart", With(kGood, 3, RxChar{'0', false, true}), BusStatus::kCollision},
      {"OverrunAfterStart", With(kGood, 12, RxChar{'1', false, false, true}),
       BusStatus::kCollision},
      {"WrongChecksum", With(kGood, kGood.size() - 1, RxChar{'0'}), BusStatus::kBadChecksum},
      // 0x40 is "@": a character no sender on the bus makes; its low nibble alone would pass.
      {"CharacterOutsideTheNibbleRange",
       With(kGood, 12, RxChar{static_cast<std::uint8_t>(kGood[12].ch + 0x10)}),
       BusStatus::kBadChecksum},
      {"NegativeAcknowledge", Reply(kNegativeAcknowledgeCode, {}), BusStatus::kNegativeAcknowledge},
      {"UndefinedReplyIsAGoodExchange", Reply(kUndefinedReplyCode, {}), BusStatus::kOk},
  };
}

class ReplyReceiverCases : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyReceiverCases, EndWithTheirStatus) {
  ReplyReceiver r;
  EXPECT_EQ(FeedAll(r, GetParam().chars), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyReceiverCases, ::testing::ValuesIn(ReplyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplyReceiver, GoodReplyLandsAtBufferPositionsOneOn) {
  ReplyReceiver r;
  ASSERT_EQ(FeedAll(r, kGood), BusStatus::kOk);
  std::array<std::uint8_t, 16> buffer{};
  buffer.fill(0xEE);
  ASSERT_EQ(r.CopyInto(buffer), BusStatus::kOk);
  // Packet byte k lands at k + 1: the eight bytes from 00h to 22h fill positions 1 to 8. Position
  // 0 and those from 9 on keep the EEh filler, so the checksum is not copied.
  const std::array<std::uint8_t, 16> want = {0xEE, 0x00, kReadMemory, 3,    0x78, 0x00, 0x00, 0x11,
                                             0x22, 0xEE, 0xEE,        0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(buffer, want);
}

TEST(ReplyReceiver, ReplyLongerThanTheBufferIsRefusedAndNothingCopied) {
  ReplyReceiver r;
  // 11 data bytes need positions up to 16: one more than a 16-byte buffer has.
  ASSERT_EQ(FeedAll(r, Reply(kReadMemory, std::vector<std::uint8_t>(11, 0x5A))), BusStatus::kOk);
  std::array<std::uint8_t, 16> buffer{};
  EXPECT_EQ(r.CopyInto(buffer), BusStatus::kBadChecksum);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 16>{}));
  // The refusal leaves the reply in the receiver, so the same packet can be copied into a buffer
  // that is large enough.
  std::array<std::uint8_t, 17> larger{};
  EXPECT_EQ(r.CopyInto(larger), BusStatus::kOk);
  EXPECT_EQ(larger[16], 0x5A);
}

TEST(ReplyReceiver, HoldsTheLongestReplyTheLengthByteAllows) {
  ReplyReceiver r;
  ASSERT_EQ(FeedAll(r, Reply(kReadMemory, std::vector<std::uint8_t>(255, 0x33))), BusStatus::kOk);
  EXPECT_EQ(r.data_length(), 255);
  EXPECT_EQ(r.packet().size(), 261u);
}

TEST(ReplyReceiver, TimeOutBeforeTheStartIsNoAcknowledgeAndAfterItADelayViolation) {
  ReplyReceiver r;
  EXPECT_EQ(r.TimedOut(), BusStatus::kNoAcknowledge);
  EXPECT_FALSE(r.Feed(RxChar{'5'}));  // skipped: not the start
  EXPECT_EQ(r.TimedOut(), BusStatus::kNoAcknowledge);
  EXPECT_FALSE(r.Feed(RxChar{kStartReply}));
  EXPECT_TRUE(r.started());
  EXPECT_EQ(r.TimedOut(), BusStatus::kCharacterTimeout);
}

TEST(ReplyReceiver, StartCharacterInsideTheReplyIsNotARestart) {
  ReplyReceiver r;
  auto chars = kGood;
  // A restart here would leave nine characters, fewer than the twelve of the shortest packet, so
  // FeedAll would give nullopt instead of kBadChecksum.
  chars[9] = RxChar{kStartReply};  // a control character where an address digit belongs
  EXPECT_EQ(FeedAll(r, chars), BusStatus::kBadChecksum);
}

}  // namespace
}  // namespace zn::link
