// The command set as the radio receives it, the block splitting and the connection forms.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "sim_link_fixture.h"

namespace zn::testing {
namespace {

using link::BusLink;
using link::BusStatus;
using sim::Fault;
using sim::FaultKind;
using namespace std::chrono_literals;

// One row of the command table: what to call on the link and what the radio must then have
// recorded. SendTheirFrame runs it and compares the other fields with the recorded frame and the
// link's settings.
struct CommandCase {
  const char* name;
  std::function<BusStatus(BusLink&)> run;
  // Command, length byte and address, in that order. For the reads the length is one more than the
  // bytes wanted: ReadByte sends 2 for one byte, ReadCodeplugBlock sends 9 for eight. For the
  // writes here it equals the size of `data`, as in {0x00, 0x5A} with length 2.
  link::PacketHeader header;
  std::vector<std::uint8_t> data;
  // Value of settings().idle once the command is done. The test starts from 25 ms, so a row with
  // 25 ms says the command leaves the idle time alone, while 32 or 35 ms says the command raised
  // it.
  std::chrono::milliseconds idle_after;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

class CommandFrames : public SimLinkTest, public ::testing::WithParamInterface<CommandCase> {};

// Each command in service mode (where the radio takes them all): the frame it sent, with its
// length byte and only its own data bytes, and the quiet time it leaves.
TEST_P(CommandFrames, SendTheirFrame) {
  // Order matters here. EnterServiceMode sends a frame of its own and raises the idle time to 35
  // ms, so the records are cleared and the idle time is put back to 25 ms after it. Otherwise the
  // frame count would be 2 and rows that expect 25 ms would fail.
  link.EnterServiceMode();
  radio->ClearRecords();
  link.settings().idle = 25ms;
  ASSERT_EQ(GetParam().run(link), BusStatus::kOk);
  // Exactly one frame also shows that the command was accepted at the first attempt, since a
  // repeated attempt is recorded as another frame.
  ASSERT_EQ(radio->frames().size(), 1u);
  EXPECT_EQ(radio->frames()[0].header, GetParam().header);
  EXPECT_EQ(radio->frames()[0].data, GetParam().data);
  EXPECT_EQ(link.settings().idle, GetParam().idle_after);
}

// The last argument turns `name` into the test's name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandFrames,
    ::testing::Values(CommandCase{"AccessRadio",
                                  [](BusLink& l) { return l.AccessRadio(); },
                                  {link::kAccessRadio, 0, 0},
                                  {},
                                  25ms},
                      CommandCase{"EnterServiceMode",
                                  [](BusLink& l) { return l.EnterServiceMode(); },
                                  {link::kEnterServiceMode, 0, 0},
                                  {},
                                  35ms},
                      CommandCase{"EndConnection",
                                  [](BusLink& l) { return l.EndConnection(); },
                                  {link::kEndConnection, 0, 0},
                                  {},
                                  25ms},
                      CommandCase{"SetBusSpeed",
                                  [](BusLink& l) { return l.SetBusSpeed(); },
                                  {link::kSetBusSpeed, 2, 0},
                                  {0x00, 0x04},
                                  32ms},
                      CommandCase{"ReadByte",
                                  [](BusLink& l) {
                                    // ReadByte returns its result rather than a status, so the
                                    // status is fetched from the link afterwards to fit the
                                    // signature of `run`.
                                    l.ReadByte(0xB62C);
                                    return l.status();
                                  },
                                  {link::kReadMemory, 2, 0xB62C},
                                  {},
                                  25ms},
                      CommandCase{"WriteByte",
                                  [](BusLink& l) { return l.WriteByte(0x1C, 0x5A); },
                                  {link::kWriteMemory, 2, 0x1C},
                                  {0x00, 0x5A},
                                  25ms},
                      CommandCase{"WriteValue",
                                  [](BusLink& l) { return l.WriteValue(0x8A, 0x04); },
                                  {link::kWriteValue, 2, 0x8A},
                                  {0x00, 0x04},
                                  25ms},
                      CommandCase{"PressPtt",
                                  [](BusLink& l) { return l.PressPtt(); },
                                  {link::kPressPtt, 2, 0},
                                  {0x00, 0x01},
                                  25ms},
                      CommandCase{"SelectTestPoint",
                                  [](BusLink& l) { return l.SelectTestPoint(0x87); },
                                  {link::kSelectTestPoint, 2, 0},
                                  {0x00, 0x87},
                                  25ms},
                      CommandCase{"ServiceCommand33",
                                  [](BusLink& l) { return l.ServiceCommand33(); },
                                  {link::kServiceCommand33, 0, 0},
                                  {},
                                  25ms},
                      CommandCase{"ServiceCommand3E",
                                  [](BusLink& l) { return l.ServiceCommand3E(); },
                                  {link::kServiceCommand3E, 0, 0},
                                  {},
                                  35ms},
                      CommandCase{"ServiceCommand40",
                                  [](BusLink& l) { return l.ServiceCommand40(); },
                                  {link::kServiceCommand40, 0, 0},
                                  {},
                                  35ms},
                      CommandCase{"ReadCodeplugBlock",
                                  [](BusLink& l) {
                                    // Codeplug offset 0x200 is expected at radio address 0x7800,
                                    // while offset 0x013 in a later test lands at 0xB613. The
                                    // offset is therefore translated, and not by one constant for
                                    // the whole codeplug.
                                    std::array<std::uint8_t, 8> b{};
                                    return l.ReadCodeplugBlock(0x200, b);
                                  },
                                  {link::kReadMemory, 9, 0x7800},
                                  {},
                                  25ms}),
    [](const auto& info) { return std::string(info.param.name); });

class RadioCommandsTest : public SimLinkTest {
 protected:
  // Address and length byte of each recorded frame, in the order received. Repeated attempts are
  // in the list too, so comparing it whole checks the splitting and also that nothing was sent
  // twice. Call ClearRecords after AccessRadio, or the access frame comes first.
  std::vector<std::pair<std::uint16_t, std::uint8_t>> Requests() const {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> out;
    for (const auto& f : radio->frames()) out.push_back({f.header.address, f.header.length});
    return out;
  }
};

// Ten bytes make two requests: eight from 0xB613 with length 9, then the remaining two from 0xB613
// + 8 = 0xB61B with length 3.
TEST_F(RadioCommandsTest, ReadBlockAsksForEightBytesAtATimeThenTheRest) {
  link.AccessRadio();
  radio->ClearRecords();
  std::array<std::uint8_t, 10> serial{};
  ASSERT_EQ(link.ReadBlock(0xB613, serial), BusStatus::kOk);
  EXPECT_EQ(Requests(),
            (std::vector<std::pair<std::uint16_t, std::uint8_t>>{{0xB613, 9}, {0xB61B, 3}}));
  EXPECT_EQ(std::string(serial.begin(), serial.end()), "776ABCD123");
}

// Twenty bytes go out as sixteen at 0x7800 (length 17) and four at 0x7810 (length 5). Zero bytes
// succeed without sending a frame.
TEST_F(RadioCommandsTest, WriteBlockSendsSixteenBytesAtATimeThenTheRest) {
  link.AccessRadio();
  struct Case {
    std::size_t count;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> requests;
  };
  const Case cases[] = {
      {16, {{0x7800, 17}}}, {8, {{0x7800, 9}}}, {20, {{0x7800, 17}, {0x7810, 5}}}, {0, {}}};
  for (const Case& c : cases) {
    radio->ClearRecords();
    std::vector<std::uint8_t> bytes(c.count);
    // Values 1, 2, 3 and so on depend on the position, so a second piece taken from the wrong
    // place in the buffer shows up when memory is read back.
    for (std::size_t i = 0; i < c.count; ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
    ASSERT_EQ(link.WriteBlock(0x7800, bytes), BusStatus::kOk);
    EXPECT_EQ(Requests(), c.requests) << c.count << " bytes";
    for (std::size_t i = 0; i < c.count; ++i) {
      EXPECT_EQ(radio->memory().Read(static_cast<std::uint16_t>(0x7800 + i)), i + 1);
    }
  }
}

// The codeplug read splits differently from ReadBlock: its first piece is nine bytes, not eight.
// Sixteen bytes from offset 0x013 become nine at 0xB613 (length 10) and seven at 0xB61C (length
// 8).
TEST_F(RadioCommandsTest, ACodeplugBlockLargerThanOneRequestIsReadInPieces) {
  link.AccessRadio();
  radio->ClearRecords();
  std::array<std::uint8_t, 16> block{};
  ASSERT_EQ(link.ReadCodeplugBlock(0x013, block), BusStatus::kOk);
  EXPECT_EQ(Requests(),
            (std::vector<std::pair<std::uint16_t, std::uint8_t>>{{0xB613, 10}, {0xB61C, 8}}));
  EXPECT_EQ(std::string(block.begin(), block.begin() + 10), "776ABCD123");
  EXPECT_EQ(block[10], 0xFF);
}

// Ten bytes would need two requests. Exactly four frames means that the first was tried four
// times, and that neither a second request nor a recovery followed.
TEST_F(RadioCommandsTest, AFailedBlockReadStopsAndIsShown) {
  link.AccessRadio();
  radio->ClearRecords();
  Inject({FaultKind::kNoReply, 0, 0, 4});
  std::array<std::uint8_t, 10> serial{};
  EXPECT_EQ(link.ReadBlock(0xB613, serial), BusStatus::kNoAcknowledge);
  EXPECT_EQ(radio->frames().size(), 4u);  // the first request's attempts, no second request
  EXPECT_TRUE(host.Saw("bus-error 2"));
}

// Thirty-two bytes would take two requests of sixteen, so four frames again stand for one request
// and its repeats. A failed write must reach the user through its own box, which the host records
// as an event.
TEST_F(RadioCommandsTest, AFailedBlockWriteStopsAndShowsErrorBoxFive) {
  link.AccessRadio();
  radio->ClearRecords();
  Inject({FaultKind::kNoReply, 0, 0, 4});
  std::vector<std::uint8_t> bytes(32, 0x11);
  EXPECT_EQ(link.WriteBlock(0x7800, bytes), BusStatus::kNoAcknowledge);
  EXPECT_EQ(radio->frames().size(), 4u);
  EXPECT_TRUE(host.Saw("write-failed box"));
}

TEST_F(RadioCommandsTest, EndConnectionIsOneExchangeWithoutStatusMessageOrRecovery) {
  link.AccessRadio();
  // Cleared after AccessRadio so that the exact comparison below covers the events of
  // EndConnection alone.
  host.events.clear();
  Inject({FaultKind::kBadChecksum, 0, 0, 4});
  EXPECT_EQ(link.EndConnection(), BusStatus::kBadChecksum);
  // The number in the event follows the status, 4 for a bad checksum and 2 for a missing
  // acknowledge, and has nothing to do with the 4 in the injected fault. Comparing the whole list
  // is what rules out a status message.
  EXPECT_EQ(host.events, (std::vector<std::string>{"bus-error 4"}));
  // The flags go back to their defaults even though the exchange failed.
  EXPECT_EQ(link.flags(), link::ConnectionFlags{});
}

TEST_F(RadioCommandsTest, OpenConnectionReachesTheFastSpeed) {
  ASSERT_EQ(link.OpenConnection(), BusStatus::kOk);
  EXPECT_EQ(link.flags(), (link::ConnectionFlags{true, false, true}));
  EXPECT_EQ(line->pc_rate(), 7680u);
  EXPECT_EQ(radio->listen_rate(), 7680u);
  // Both frames arrive at 952 bit/s: the request to change speed still travels at the old rate,
  // and the two ends are at 7680 only after it has succeeded.
  EXPECT_EQ(Frames(), (std::vector<SeenFrame>{{link::kAccessRadio, 0, 0, 952},
                                              {link::kSetBusSpeed, 2, 0, 952}}));
  ASSERT_EQ(link.CloseConnection(link::CloseForm::kRead), BusStatus::kOk);
  EXPECT_EQ(line->pc_rate(), 952u);
  EXPECT_EQ(radio->listen_rate(), 952u);
  EXPECT_EQ(radio->frames().back().rate, 7680u);  // EndConnection went at the connection's speed
}

// With the fast bus switched off, SetBusSpeed is not sent at all, so the access frame stands
// alone.
TEST_F(RadioCommandsTest, WithoutFastBusTheConnectionStaysAtNormalSpeed) {
  link.settings().fast_bus_allowed = false;
  ASSERT_EQ(link.OpenConnection(), BusStatus::kOk);
  EXPECT_EQ(Frames(), (std::vector<SeenFrame>{{link::kAccessRadio, 0, 0, 952}}));
  EXPECT_EQ(line->pc_rate(), 952u);
  EXPECT_FALSE(link.flags().fast);
}

// Four unanswered attempts at AccessRadio and nothing more: a failed access must not be followed
// by SetBusSpeed, and the line stays at the normal rate.
TEST_F(RadioCommandsTest, OpenConnectionStopsAtAFailedAccess) {
  Inject({FaultKind::kSilentAfter, 0, 0, 0});
  EXPECT_EQ(link.OpenConnection(), BusStatus::kNoAcknowledge);
  EXPECT_EQ(radio->frames().size(), 4u);
  EXPECT_EQ(line->pc_rate(), 952u);
}

// One way of ending a connection: how the work went, whether the final exchange is answered, and
// the status CloseConnection must return for the given form.
struct CloseCase {
  const char* name;
  link::CloseForm form;
  BusStatus work;  // the status the work left (a radio that stopped answering)
  bool end_fails;  // EndConnection goes unanswered
  BusStatus result;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class CloseForms : public SimLinkTest, public ::testing::WithParamInterface<CloseCase> {};

// The close has to bring the line back to 952 bit/s in every case, including those where
// EndConnection gets no answer.
TEST_P(CloseForms, KeepTheStatusTheirWay) {
  const CloseCase& c = GetParam();
  link.OpenConnection();
  if (c.work != BusStatus::kOk) {
    // Injected once the connection is open, so that the fault meets the read and not the opening
    // exchanges. The failed read leaves its status on the link, where CloseConnection finds it.
    Inject({FaultKind::kNoReply, 0, 0, 4});
    ASSERT_FALSE(link.ReadByte(0x7800));
  }
  if (c.end_fails) Inject({FaultKind::kNoReply, 0, 0, 4});
  EXPECT_EQ(link.CloseConnection(c.form), c.result);
  EXPECT_EQ(line->pc_rate(), 952u);
}

// A failure of the work is returned by both forms. They differ where the work went well and
// EndConnection failed: kRead returns kNoAcknowledge, kProgram returns kOk.
INSTANTIATE_TEST_SUITE_P(
    Forms, CloseForms,
    ::testing::Values(CloseCase{"ReadAfterGoodWork", link::CloseForm::kRead, BusStatus::kOk, false,
                                BusStatus::kOk},
                      CloseCase{"ReadReportsAFailedEnd", link::CloseForm::kRead, BusStatus::kOk,
                                true, BusStatus::kNoAcknowledge},
                      CloseCase{"ReadKeepsTheWorksFailure", link::CloseForm::kRead,
                                BusStatus::kNoAcknowledge, false, BusStatus::kNoAcknowledge},
                      CloseCase{"ProgramHidesAFailedEnd", link::CloseForm::kProgram, BusStatus::kOk,
                                true, BusStatus::kOk},
                      CloseCase{"ProgramKeepsTheWorksFailure", link::CloseForm::kProgram,
                                BusStatus::kNoAcknowledge, false, BusStatus::kNoAcknowledge}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zn::testing
