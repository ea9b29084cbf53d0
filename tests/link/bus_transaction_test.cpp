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
