// The simulated radio as a bus peer: what it answers, what it refuses, its speeds and records.
#include "sim/sim_radio.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/bus_settings.h"
#include "link/frame/radio_command.h"
#include "link/reply_receiver.h"

namespace zn::sim {
namespace {

using link::PacketHeader;

// When the radio stays silent, `replied` is false and the other fields keep their zero or empty
// defaults.
struct Answer {
  bool replied = false;
  std::uint8_t code = 0;
  std::vector<std::uint8_t> data;
  unsigned rate = 0;
};

// Sends one request frame at `rate` and decodes the reply.
Answer Send(SimRadio& radio, PacketHeader header, std::vector<std::uint8_t> data = {},
            unsigned rate = kRadioNormalRate) {
  const link::Frame frame = link::EncodeFrame(link::kStartRequest, header, data);
  std::optional<Reply> reply;
  // Each character overwrites `reply`, so what is left is the radio's response to the last
  // character of the frame.
  for (std::uint8_t ch : frame.chars()) reply = radio.Hear(ch, rate);
  if (!reply) return {};
  link::ReplyReceiver receiver;
  std::optional<link::BusStatus> done;
  // The same holds for the status: only the one after the last reply character counts. A negative
  // acknowledge passes here as a complete reply, so that the refusal tests can look at its code.
  for (std::uint8_t ch : reply->chars) done = receiver.Feed(platform::RxChar{ch});
  EXPECT_TRUE(done &&
              (*done == link::BusStatus::kOk || *done == link::BusStatus::kNegativeAcknowledge));
  const auto packet = receiver.packet();
  Answer a{true, packet[1], {}, reply->rate};
  // Five bytes stand ahead of the data and one closes the packet, so a packet of 8 bytes yields 2
  // bytes of data.
  a.data.assign(packet.begin() + 5, packet.end() - 1);
  return a;
}

RadioMemory Programmed() {
  RadioMemory m = RadioMemory::Blank();
  const std::string serial = "776ABCD123";
  for (std::size_t i = 0; i < serial.size(); ++i) {
    // The ten characters take 0xB613 to 0xB61C; the rest stays as Blank() made it.
    m.Write(static_cast<std::uint16_t>(0xB613 + i), static_cast<std::uint8_t>(serial[i]));
  }
  return m;
}

const PacketHeader kAccess{link::kAccessRadio, 0, 0};
const PacketHeader kService{link::kEnterServiceMode, 0, 0};

// In a header the second field counts the data bytes, including the leading zero, and the third is
// the address.
struct RefusalCase {
  const char* name;
  std::vector<PacketHeader> before;  // sent first, data-less
  PacketHeader header;
  std::vector<std::uint8_t> data;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of a
// byte dump.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// The commands in `before` only bring the radio into the wanted state. The refused request must
// also leave no trace among the recorded writes.
TEST_P(Refusals, AreNegativeAcknowledges) {
  SimRadio radio(Programmed());
  for (const PacketHeader& h : GetParam().before) ASSERT_TRUE(Send(radio, h).replied);
  const Answer a = Send(radio, GetParam().header, GetParam().data);
  ASSERT_TRUE(a.replied);
  EXPECT_EQ(a.code, link::kNegativeAcknowledgeCode);
  EXPECT_TRUE(radio.writes().empty());
}

// Since the count includes the leading zero, a read with count 9 at 0xB7FC wants eight bytes, up
// to 0xB803, past the area's end at 0xB7FF. Count 1 asks for no bytes and count 18 for seventeen.
// The lambda makes each case name part of the test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Radio, Refusals,
    ::testing::Values(
        RefusalCase{"ReadBeforeAccess", {}, {link::kReadMemory, 2, 0xB62C}, {}},
        RefusalCase{"WriteBeforeAccess", {}, {link::kWriteValue, 2, 0x1C}, {0, 1}},
        RefusalCase{"PttOutsideServiceMode", {kAccess}, {link::kPressPtt, 2, 0}, {0, 1}},
        RefusalCase{
            "TestPointOutsideServiceMode", {kAccess}, {link::kSelectTestPoint, 2, 0}, {0, 0x47}},
        RefusalCase{"ServiceCommandOutsideServiceMode", {kAccess}, {0x33, 0, 0}, {}},
        RefusalCase{"UnmappedAddress", {kAccess}, {link::kReadMemory, 2, 0x1000}, {}},
        RefusalCase{"ReadRunningOffTheRadioArea", {kAccess}, {link::kReadMemory, 9, 0xB7FC}, {}},
        RefusalCase{"ReadOfNothing", {kAccess}, {link::kReadMemory, 1, 0xB600}, {}},
        RefusalCase{"ReadOfSeventeen", {kAccess}, {link::kReadMemory, 18, 0xB600}, {}},
        RefusalCase{"WriteValueWithThreeBytes", {kAccess}, {link::kWriteValue, 3, 0x1C}, {0, 1, 2}},
        RefusalCase{"WriteOfNothing", {kAccess}, {link::kWriteMemory, 1, 0x7800}, {0}},
        RefusalCase{"UnknownCommand", {kAccess}, {0x77, 0, 0}, {}},
        RefusalCase{"CommandWordHighByte", {kAccess}, {0x0121, 0, 0}, {}},
        RefusalCase{"OtherSpeedCode", {kAccess}, {link::kSetBusSpeed, 2, 0}, {0, 5}},
        RefusalCase{"PttWithOtherData", {kService}, {link::kPressPtt, 2, 0}, {0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimRadio, AnswersAReadWithTheLeadingZeroAndTheBytes) {
  SimRadio radio(Programmed());
  ASSERT_EQ(Send(radio, kAccess).code, link::kAccessRadio);
  // Count 9 is the zero plus eight characters, so the last two of the serial, '2' and '3', are not
  // in the answer.
  const Answer a = Send(radio, {link::kReadMemory, 9, 0xB613});
  EXPECT_EQ(a.code, link::kReadMemory);
  const std::vector<std::uint8_t> want = {0x00, '7', '7', '6', 'A', 'B', 'C', 'D', '1'};
  EXPECT_EQ(a.data, want);
  EXPECT_EQ(radio.frames().back().header, (PacketHeader{link::kReadMemory, 9, 0xB613}));
  EXPECT_TRUE(radio.frames().back().data.empty());
}

TEST(SimRadio, AFrameWithAWrongChecksumGetsNoReply) {
  SimRadio radio;
  link::Frame frame = link::EncodeFrame(link::kStartRequest, kAccess, {});
  std::vector<std::uint8_t> chars(frame.chars().begin(), frame.chars().end());
  // Spoils the last checksum character; this works as long as the correct one is not '0' itself.
  chars.back() = '0';
  std::optional<Reply> reply;
  for (std::uint8_t ch : chars) reply = radio.Hear(ch, kRadioNormalRate);
  EXPECT_FALSE(reply);
  EXPECT_EQ(radio.bad_frames(), 1);
  EXPECT_FALSE(radio.flags().access);
}

TEST(SimRadio, AStartCharacterBeginsAFrameAfresh) {
  SimRadio radio;
  // The literal is split because a hex escape swallows every hex digit after it: "\x040079" would
  // be a single oversized character.
  for (std::uint8_t ch : std::string("\x04"
                                     "0079"))
    radio.Hear(ch, kRadioNormalRate);
  // The five characters above are an unfinished frame. Had the radio kept them, this request would
  // be read out of step and get no proper answer.
  EXPECT_EQ(Send(radio, kAccess).code, link::kAccessRadio);
}

TEST(SimRadio, ListensAtTheFastRateFromSetBusSpeedUntilEndConnection) {
  SimRadio radio(Programmed());
  Send(radio, kAccess);
  const Answer speed = Send(radio, {link::kSetBusSpeed, 2, 0}, {0x00, 0x04});
  EXPECT_EQ(speed.code, link::kSetBusSpeed);
  EXPECT_EQ(speed.rate, kRadioNormalRate);  // the reply still goes at the old rate
  EXPECT_EQ(radio.listen_rate(), kRadioFastRate);
  EXPECT_TRUE(radio.flags().fast);

  // From here requests must go out at the fast rate, or the radio would not understand them.
  const Answer read = Send(radio, {link::kReadMemory, 2, 0xB613}, {}, kRadioFastRate);
  EXPECT_EQ(read.data, (std::vector<std::uint8_t>{0x00, '7'}));

  const Answer end = Send(radio, {link::kEndConnection, 0, 0}, {}, kRadioFastRate);
  // The same rule as on the way up: the reply uses the rate of the request, and the change comes
  // after it.
  EXPECT_EQ(end.rate, kRadioFastRate);
  EXPECT_EQ(radio.listen_rate(), kRadioNormalRate);
  EXPECT_EQ(radio.flags(), link::ConnectionFlags{});
  // The list begins with the rate at the start, so two changes make three entries.
  EXPECT_EQ(radio.listen_rates(),
            (std::vector<unsigned>{kRadioNormalRate, kRadioFastRate, kRadioNormalRate}));
}

TEST(SimRadio, FastCharactersIntoTheNormalRateAreGarbage) {
  SimRadio radio;
  EXPECT_FALSE(Send(radio, kAccess, {}, kRadioFastRate).replied);
  EXPECT_TRUE(radio.frames().empty());
  // The radio does not follow a sender at another rate; only an accepted speed command takes it to
  // the fast one.
  EXPECT_EQ(radio.listen_rate(), kRadioNormalRate);
}

TEST(SimRadio, ABreakAtTheFastRateDropsTheRadioToNormalSpeed) {
  SimRadio radio;
  Send(radio, kAccess);
  Send(radio, {link::kSetBusSpeed, 2, 0}, {0x00, 0x04});
  ASSERT_EQ(radio.listen_rate(), kRadioFastRate);
  radio.Hear('0', kRadioNormalRate);  // a slow character: one long low stretch
  EXPECT_EQ(radio.listen_rate(), kRadioNormalRate);
  EXPECT_FALSE(radio.flags().fast);
  // Only the speed is lost. Access survives the break, whereas kEndConnection clears all the
  // flags.
  EXPECT_TRUE(radio.flags().access);
}

TEST(SimRadio, PttTogglesTheTransmitterBitAndEndConnectionDeKeys) {
  SimRadio radio;
  Send(radio, kService);
  EXPECT_FALSE(radio.keyed());
  EXPECT_EQ(Send(radio, {link::kPressPtt, 2, 0}, {0x00, 0x01}).code, link::kPressPtt);
  EXPECT_TRUE(radio.keyed());
  // Address 20 shows the transmitter state in its top bit, 0x80 while keyed.
  EXPECT_EQ(Send(radio, {link::kReadMemory, 2, 20}).data, (std::vector<std::uint8_t>{0, 0x80}));
  // A memory write does not move the transmitter bit.
  Send(radio, {link::kWriteValue, 2, 20}, {0x00, 0x05});
  // The written 0x05 lands in the lower bits and the keyed bit stays: 0x05 | 0x80 = 0x85.
  EXPECT_EQ(radio.memory().Read(20), 0x85);
  Send(radio, {link::kPressPtt, 2, 0}, {0x00, 0x01});
  EXPECT_FALSE(radio.keyed());
  // Keys the radio once more, so that the release below can only come from kEndConnection.
  Send(radio, {link::kPressPtt, 2, 0}, {0x00, 0x01});
  Send(radio, {link::kEndConnection, 0, 0});
  EXPECT_FALSE(radio.keyed());
}

TEST(SimRadio, RecordsServiceWritesAndTheTestPoint) {
  SimRadio radio;
  Send(radio, kService);
  Send(radio, {link::kWriteValue, 2, 0x1C}, {0x00, 0x40});
  // Count 3 is the zero and two bytes. They go to 0x8A and 0x8B and are recorded as two writes.
  Send(radio, {link::kWriteMemory, 3, 0x8A}, {0x00, 0x04, 0xEC});
  Send(radio, {link::kWriteValue, 2, 0xB640}, {0x00, 0xFF});
  Send(radio, {link::kSelectTestPoint, 2, 0}, {0x00, 0x87});
  const std::vector<MemoryWrite> service = {{0x1C, 0x40, link::kWriteValue},
                                            {0x8A, 0x04, link::kWriteMemory},
                                            {0x8B, 0xEC, link::kWriteMemory}};
  // The write to 0xB640 lies outside the service RAM, so it is missing here but counted among the
  // four in writes().
  EXPECT_EQ(radio.ServiceWrites(), service);
  EXPECT_EQ(radio.writes().size(), 4u);
  EXPECT_EQ(radio.memory().Read(0xB640), 0xFF);
  EXPECT_EQ(radio.test_point(), 0x87);
}

TEST(SimRadio, RadioFaultsLetTheirIndexPassFirst) {
  SimRadio radio;
  // Two frames pass, the next two are refused and the fifth is answered again.
  radio.Inject({FaultKind::kNegativeAcknowledge, 2, 0, 2});
  EXPECT_EQ(Send(radio, kAccess).code, link::kAccessRadio);
  EXPECT_EQ(Send(radio, kAccess).code, link::kAccessRadio);
  EXPECT_EQ(Send(radio, kAccess).code, link::kNegativeAcknowledgeCode);
  EXPECT_EQ(Send(radio, kAccess).code, link::kNegativeAcknowledgeCode);
  EXPECT_EQ(Send(radio, kAccess).code, link::kAccessRadio);
  // One frame is still answered, then silence lasts for both frames that follow.
  radio.Inject({FaultKind::kSilentAfter, 0, 0, 1});
  EXPECT_TRUE(Send(radio, kAccess).replied);
  EXPECT_FALSE(Send(radio, kAccess).replied);
  EXPECT_FALSE(Send(radio, kAccess).replied);
  // A lost echo belongs to the line, so the radio turns the fault down.
  EXPECT_FALSE(radio.Inject({FaultKind::kLostEcho}));
}

TEST(RadioMemory, HoldsTheImageAtItsRadioAddresses) {
  std::vector<std::uint8_t> image(2560);
  // As 7 is odd, the values run through all 256 before they repeat, so a byte read from a nearby
  // wrong offset shows up.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
  auto memory = RadioMemory::FromImage(image);
  ASSERT_TRUE(memory);
  // The first 0x200 bytes of the image live at 0xB600 and the remaining 0x800 at 0x7800: 512 +
  // 2048 = 2560.
  EXPECT_EQ(memory->Read(0xB600), image[0x000]);
  EXPECT_EQ(memory->Read(0xB7FF), image[0x1FF]);
  EXPECT_EQ(memory->Read(0x7800), image[0x200]);
  EXPECT_EQ(memory->Read(0x7FFF), image[0x9FF]);
  EXPECT_EQ(memory->Read(20), 0x00);  // service RAM starts clear
  memory->Write(0x7800, 0x5A);
  // The same change in the expected image lets the comparison prove that the write hit offset
  // 0x200 and nothing else.
  image[0x200] = 0x5A;
  const CodeplugBytes back = memory->Image();
  EXPECT_TRUE(std::equal(back.begin(), back.end(), image.begin()));
}

TEST(RadioMemory, TakesOnlyWholeImagesAndKnowsItsMap) {
  EXPECT_FALSE(RadioMemory::FromImage(std::vector<std::uint8_t>(2559)));
  EXPECT_FALSE(RadioMemory::FromImage(std::vector<std::uint8_t>(2561)));
  EXPECT_EQ(RadioMemory::Blank().Read(0xB62C), 0xFF);
  EXPECT_TRUE(RadioMemory::Mapped(0x0000, 0x100));
  // Mapped takes a start and a length, and the whole span must fit: 0x00FF with length 2 would
  // reach 0x0100.
  EXPECT_FALSE(RadioMemory::Mapped(0x00FF, 2));
  EXPECT_TRUE(RadioMemory::Mapped(0x7FF8, 8));
  EXPECT_FALSE(RadioMemory::Mapped(0x7FF9, 8));
  // In 16-bit arithmetic this span would wrap round to 0x0000, which is mapped, so the end must
  // not be computed that way.
  EXPECT_FALSE(RadioMemory::Mapped(0xFFFF, 2));
}

}  // namespace
}  // namespace zn::sim
