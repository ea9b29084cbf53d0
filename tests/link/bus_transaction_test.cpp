// One exchange over the simulated radio: timing, the fault each attempt meets, the four attempts.
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "sim/line_physics.h"
#include "sim_link_fixture.h"

namespace zn::testing {
namespace {

using link::BusStatus;
using sim::Fault;
using sim::FaultKind;
using namespace std::chrono_literals;

class BusTransactionTest : public SimLinkTest {
 protected:
  // AccessRadio first so that reads are allowed; then, with `fault` armed, one ReadMemory of
  // `count` bytes at B613h.
  BusStatus ReadSerial(std::optional<Fault> fault = std::nullopt, std::size_t count = 8) {
    link.AccessRadio();
    radio->ClearRecords();
    if (fault) Inject(*fault);
    buffer.fill(0);
    return link.Transaction(
        buffer,
        {link::kReadMemory, static_cast<std::uint8_t>(count + 1), link::kSerialNumberAddress}, 0);
  }

  std::array<std::uint8_t, 16> buffer{};
};

TEST_F(BusTransactionTest, AnExchangeTakesTheQuietTimeTheCharactersAndTheTurnaround) {
  const auto start = clock.Now();
  link::PacketHeader access{link::kAccessRadio, 0, 0};
  ASSERT_EQ(link.Transaction(buffer, access, 0), BusStatus::kOk);
  // 13 request characters, each echoed as it ends, then 13 reply characters, at 952 bit/s.
  const auto expected = 25ms + 26 * sim::CharacterTime(952) + sim::kDefaultTurnaround;
  EXPECT_EQ(clock.Now() - start, expected);
  EXPECT_EQ(buffer[2], link::kAccessRadio);
}

TEST_F(BusTransactionTest, ReplyHeaderAndDataLandInTheBuffer) {
  ASSERT_EQ(ReadSerial(std::nullopt, 8), BusStatus::kOk);
  EXPECT_EQ(buffer[1], 0x00);
  EXPECT_EQ(buffer[2], link::kReadMemory);
  EXPECT_EQ(buffer[3], 9);
  EXPECT_EQ(buffer[4], 0xB6);
  EXPECT_EQ(buffer[5], 0x13);
  EXPECT_EQ(std::string(buffer.begin() + 7, buffer.begin() + 15), "776ABCD1");
}

struct AttemptCase {
  const char* name;
  Fault fault;
  BusStatus one_attempt;  // what a single attempt meets
};

void PrintTo(const AttemptCase& c, std::ostream* os) {
  *os << c.name;
}

class SingleAttempt : public BusTransactionTest,
                      public ::testing::WithParamInterface<AttemptCase> {};

// With one attempt the fault shows as its own status; with four, the next attempt gets through.
TEST_P(SingleAttempt, MeetsTheFaultsStatusAndTheNextAttemptGetsThrough) {
  link.settings().attempts = 1;
  EXPECT_EQ(ReadSerial(GetParam().fault), GetParam().one_attempt);

  link.settings().attempts = 4;
  EXPECT_EQ(ReadSerial(GetParam().fault), BusStatus::kOk);
  EXPECT_EQ(std::string(buffer.begin() + 7, buffer.begin() + 15), "776ABCD1");
}

// Sixteen characters ahead of their echoes, through an adapter that holds them 16 ms: each fault
// is still met as its own status, and the repeat still gets through.
TEST_P(SingleAttempt, MeetsTheSameStatusWithAWindowThroughALatentAdapter) {
  line->SetTiming({sim::kDefaultTurnaround, {sim::kDefaultAdapter}});
  link.settings().window = 16;
  link.settings().attempts = 1;
  EXPECT_EQ(ReadSerial(GetParam().fault), GetParam().one_attempt);

  link.settings().attempts = 4;
  EXPECT_EQ(ReadSerial(GetParam().fault), BusStatus::kOk);
  EXPECT_EQ(std::string(buffer.begin() + 7, buffer.begin() + 15), "776ABCD1");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SingleAttempt,
    ::testing::Values(
        AttemptCase{"LostEcho", {FaultKind::kLostEcho, 4}, BusStatus::kNoEcho},
        AttemptCase{"ChangedEcho", {FaultKind::kChangedEcho, 7}, BusStatus::kCollision},
        AttemptCase{"EchoFramingError", {FaultKind::kEchoFramingError, 0}, BusStatus::kCollision},
        AttemptCase{"NoiseBeforeReply", {FaultKind::kNoiseBeforeReply, 0, 0, 12}, BusStatus::kOk},
        AttemptCase{"ReplyParityError", {FaultKind::kReplyParityError, 9}, BusStatus::kParityError},
        AttemptCase{
            "ReplyFramingError", {FaultKind::kReplyFramingError, 20}, BusStatus::kCollision},
        AttemptCase{"ReplyStall", {FaultKind::kReplyStall, 15}, BusStatus::kCharacterTimeout},
        AttemptCase{"BadChecksum", {FaultKind::kBadChecksum}, BusStatus::kBadChecksum},
        AttemptCase{"NegativeAcknowledge",
                    {FaultKind::kNegativeAcknowledge},
                    BusStatus::kNegativeAcknowledge},
        AttemptCase{"NoReply", {FaultKind::kNoReply}, BusStatus::kNoAcknowledge},
        AttemptCase{
            "ReplyLongerThanTheBuffer", {FaultKind::kOversizeReply}, BusStatus::kBadChecksum}),
    [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
  int window;
  std::chrono::milliseconds latency;
  platform::Duration at_least;  // over the quiet time, the characters and the turnaround
  platform::Duration at_most;
};

// An AccessRadio exchange, 13 characters each way at 952 bit/s (10.5 ms each). Through a 16 ms
// adapter one character in flight waits for every echo; with a window only the end of the reply
// comes late, by at most the latency. A window outside 1..32 is taken as its nearest end.
TEST_F(BusTransactionTest, AWindowHidesTheAdaptersLatency) {
  const WindowCase cases[] = {
      {1, 0ms, {}, {}},
      {16, 0ms, {}, {}},
      {1, 16ms, 12 * 16ms, 14 * 16ms},
      {0, 16ms, 12 * 16ms, 14 * 16ms},
      {16, 16ms, 1ms, 16ms},
      {1000, 16ms, 1ms, 16ms},
      {4, 1ms, 1ms, 1ms},  // the 1 ms adapter: only the reply's last character is late
  };
  for (const WindowCase& c : cases) {
    line->SetTiming({sim::kDefaultTurnaround, {c.latency}});
    link.settings().window = c.window;
    clock.Advance(1s);
    const auto start = clock.Now();
    ASSERT_EQ(link.Transaction(buffer, {link::kAccessRadio, 0, 0}, 0), BusStatus::kOk);
    const auto extra =
        clock.Now() - start - (25ms + 26 * sim::CharacterTime(952) + sim::kDefaultTurnaround);
    EXPECT_GE(extra, c.at_least) << "window " << c.window << ", latency " << c.latency.count();
    EXPECT_LE(extra, c.at_most) << "window " << c.window << ", latency " << c.latency.count();
  }
}

// A wrong echo in the middle of a windowed send stops it: the characters already on their way
// make a broken frame the radio never answers, and the next attempt is the only frame it takes.
TEST_F(BusTransactionTest, AWindowedSendStopsAtTheFirstWrongEcho) {
  link.settings().window = 4;
  link.settings().attempts = 1;
  EXPECT_EQ(ReadSerial(Fault{FaultKind::kChangedEcho, 2, 0, 1, 0x02}), BusStatus::kCollision);
  EXPECT_TRUE(radio->frames().empty());
  link.settings().attempts = 4;
  EXPECT_EQ(ReadSerial(Fault{FaultKind::kChangedEcho, 2, 0, 1, 0x02}), BusStatus::kOk);
  EXPECT_EQ(radio->frames().size(), 1u);
}

TEST_F(BusTransactionTest, ReplyCodeTwentySixCompletesTheExchangeButNotTheRequest) {
  EXPECT_EQ(ReadSerial(Fault{FaultKind::kUndefinedReply}), BusStatus::kOk);
  EXPECT_EQ(buffer[2], link::kUndefinedReplyCode);

  // BusRequest calls it 9; the radio goes on answering so through the recovery's AccessRadio
  // and the repeated read.
  Inject({FaultKind::kUndefinedReply, 0, 0, 3});
  EXPECT_FALSE(link.ReadByte(0xB62C));
  EXPECT_EQ(link.status(), BusStatus::kUndefinedReply);
  EXPECT_TRUE(host.Saw("recovery"));
}

TEST_F(BusTransactionTest, FourNegativeAcknowledgesGiveEight) {
  EXPECT_EQ(ReadSerial(Fault{FaultKind::kNegativeAcknowledge, 0, 0, 4}),
            BusStatus::kNegativeAcknowledge);
  EXPECT_EQ(radio->frames().size(), 4u);
}

TEST_F(BusTransactionTest, ThreeFailedAttemptsThenAGoodOneGiveZero) {
  EXPECT_EQ(ReadSerial(Fault{FaultKind::kBadChecksum, 0, 0, 3}), BusStatus::kOk);
  EXPECT_EQ(radio->frames().size(), 4u);
}

TEST_F(BusTransactionTest, ALineBusyForFiveSecondsGivesSevenAfterOneAttempt) {
  Inject({FaultKind::kBusyLine, 0, 0, 1, 1, 1, 5s});
  const auto start = clock.Now();
  link::PacketHeader access{link::kAccessRadio, 0, 0};
  EXPECT_EQ(link.Transaction(buffer, access, 0), BusStatus::kLineBusy);
  // The idle time-out of 91 ticks, counted from a tick boundary: about five seconds.
  EXPECT_GE(clock.Now() - start, platform::Tick(90));
  EXPECT_LE(clock.Now() - start, platform::Tick(91));
  EXPECT_TRUE(radio->frames().empty());
}

TEST_F(BusTransactionTest, ALineThatGoesQuietInTimeIsUsed) {
  Inject({FaultKind::kBusyLine, 0, 0, 1, 1, 1, 300ms});
  link::PacketHeader access{link::kAccessRadio, 0, 0};
  EXPECT_EQ(link.Transaction(buffer, access, 0), BusStatus::kOk);
  EXPECT_EQ(radio->frames().size(), 1u);
}

TEST_F(BusTransactionTest, ARadioThatStopsAnsweringGivesNoAcknowledgeAfterFourSeconds) {
  const auto start = clock.Now();
  EXPECT_EQ(ReadSerial(Fault{FaultKind::kSilentAfter, 0, 0, 0}), BusStatus::kNoAcknowledge);
  EXPECT_EQ(radio->frames().size(), 4u);
  EXPECT_LT(clock.Now() - start, 5s);
}

TEST_F(BusTransactionTest, RequestsAtARateTheRadioDoesNotListenAtFindNoRadio) {
  link.FastSpeed();
  link::PacketHeader access{link::kAccessRadio, 0, 0};
  EXPECT_EQ(link.Transaction(buffer, access, 0), BusStatus::kNoAcknowledge);
  EXPECT_TRUE(radio->frames().empty());
}

TEST_F(BusTransactionTest, NoOpenPortIsNoEcho) {
  port.Close();
  link::PacketHeader access{link::kAccessRadio, 0, 0};
  EXPECT_EQ(link.Transaction(buffer, access, 0), BusStatus::kNoEcho);
}

}  // namespace
}  // namespace zn::testing
