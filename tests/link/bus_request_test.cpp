// BusRequest: the status message, reply handling, and recovery checked as the frames the radio
// received.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "sim_link_fixture.h"

namespace zn::testing {
namespace {

using link::BusStatus;
using sim::Fault;
using sim::FaultKind;

constexpr unsigned kNormal = 952;
constexpr unsigned kFast = 7680;

class BusRequestTest : public SimLinkTest {};

TEST_F(BusRequestTest, AGoodRequestShowsAccessingAndClearsIt) {
  ASSERT_EQ(link.AccessRadio(), BusStatus::kOk);
  EXPECT_EQ(host.events, (std::vector<std::string>{"accessing", "clear-status"}));
}

TEST_F(BusRequestTest, ReadDataAreHandedToTheCallerFromPositionZero) {
  link.AccessRadio();
  std::array<std::uint8_t, 8> bytes{};
  ASSERT_EQ(link.ReadBlock(link::kSerialNumberAddress, bytes), BusStatus::kOk);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "776ABCD1");
}

TEST_F(BusRequestTest, ChecksumErrorInFastModeRecoversTheConnectionAndRepeatsTheRead) {
  ASSERT_EQ(link.OpenConnection(), BusStatus::kOk);
  ASSERT_EQ(line->pc_rate(), kFast);
  const std::size_t before = radio->frames().size();
  host.events.clear();
  Inject({FaultKind::kBadChecksum, 0, 0, 4});

  const auto model = link.ReadByte(link::kModelCodeAddress);

  ASSERT_TRUE(model);
  EXPECT_EQ(*model, 21);
  EXPECT_EQ(link.status(), BusStatus::kOk);
  // Four attempts at 7680; then the PC at 952 sends SetBusSpeed (the radio, still at 7680, hears
  // its first character as a break and drops to 952, so the first attempt goes unanswered), goes
  // back to 7680, replays AccessRadio and repeats the read.
  const std::vector<SeenFrame> want = {
      {link::kReadMemory, 2, link::kModelCodeAddress, kFast},
      {link::kReadMemory, 2, link::kModelCodeAddress, kFast},
      {link::kReadMemory, 2, link::kModelCodeAddress, kFast},
      {link::kReadMemory, 2, link::kModelCodeAddress, kFast},
      {link::kSetBusSpeed, 2, 0, kNormal},
      {link::kAccessRadio, 0, 0, kFast},
      {link::kReadMemory, 2, link::kModelCodeAddress, kFast},
  };
  EXPECT_EQ(Frames(before), want);
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"accessing", "recovery", "clear-prompt", "clear-status"}));
  EXPECT_EQ(line->pc_rate(), kFast);
  EXPECT_EQ(radio->listen_rate(), kFast);
}

TEST_F(BusRequestTest, ServiceModeIsReplayedAfterAccess) {
  link.AccessRadio();
  link.EnterServiceMode();
  const std::size_t before = radio->frames().size();
  Inject({FaultKind::kNegativeAcknowledge, 0, 0, 4});
  ASSERT_EQ(link.WriteValue(0x1C, 0x42), BusStatus::kOk);
  const std::vector<SeenFrame> want = {
      {link::kWriteValue, 2, 0x1C, kNormal}, {link::kWriteValue, 2, 0x1C, kNormal},
      {link::kWriteValue, 2, 0x1C, kNormal}, {link::kWriteValue, 2, 0x1C, kNormal},
      {link::kAccessRadio, 0, 0, kNormal},   {link::kEnterServiceMode, 0, 0, kNormal},
      {link::kWriteValue, 2, 0x1C, kNormal},
  };
  EXPECT_EQ(Frames(before), want);
  // The repeat carried the request's own bytes, not the reply that overwrote the buffer.
  EXPECT_EQ(radio->frames().back().data, (std::vector<std::uint8_t>{0x00, 0x42}));
  EXPECT_EQ(radio->memory().Read(0x1C), 0x42);
}

TEST_F(BusRequestTest, NoAcknowledgeStartsNoRecovery) {
  link.AccessRadio();
  host.events.clear();
  Inject({FaultKind::kNoReply, 0, 0, 4});
  const std::size_t before = radio->frames().size();
  EXPECT_FALSE(link.ReadByte(link::kModelCodeAddress));
  EXPECT_EQ(link.status(), BusStatus::kNoAcknowledge);
  EXPECT_EQ(radio->frames().size() - before, 4u);
  EXPECT_FALSE(host.Saw("recovery"));
  EXPECT_EQ(host.events, (std::vector<std::string>{"accessing", "bus-error 2"}));
}

TEST_F(BusRequestTest, MissingEchoesRecover) {
  link.AccessRadio();
  host.events.clear();
  // Four attempts, each losing the echo of its first character: the LCB seems off.
  for (int i = 0; i < 4; ++i) Inject({FaultKind::kLostEcho, i});
  const auto model = link.ReadByte(link::kModelCodeAddress);
  EXPECT_TRUE(model);
  EXPECT_TRUE(host.Saw("recovery"));
}

TEST_F(BusRequestTest, AFailureAfterRecoveryIsTheResult) {
  link.AccessRadio();
  host.events.clear();
  Inject({FaultKind::kNegativeAcknowledge, 0, 0, 100});
  EXPECT_FALSE(link.ReadByte(link::kModelCodeAddress));
  EXPECT_EQ(link.status(), BusStatus::kNegativeAcknowledge);
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"accessing", "recovery", "clear-prompt", "bus-error 8"}));
}

}  // namespace
}  // namespace zn::testing
