/*
 * Checks how a packet header and data bytes become the characters sent on the bus, and how one
 * character pair is turned back into a byte. EncodeFrame puts out the start character as it is,
 * then turns each packet byte, with the checksum last, into two characters of 30h plus a nibble.
 * The tests pin exact frames, frame lengths, checksums and the range of characters that decode.
 */
#include "link/frame/bus_frame.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/bus_settings.h"
#include "link/frame/radio_command.h"

namespace zn::link {
namespace {

std::string Text(const Frame& frame) {
  return {frame.chars().begin(), frame.chars().end()};
}

TEST(BusFrame, AccessRadioTravelsAsTheTwelveCharactersAfterTheStart) {
  const Frame frame = EncodeFrame(kStartRequest, {kAccessRadio, 0, 0}, {});
  // 21h becomes '2' '1' and the checksum DFh becomes '=' '?', as 30h + Dh is 3Dh and 30h + Fh is
  // 3Fh. The start is a separate string because a hex escape would take in the digits after it.
  EXPECT_EQ(Text(frame), std::string("\x04") + "0021000000=?");
}

TEST(BusFrame, DataBytesAndChecksumFollowTheHeader) {
  const std::uint8_t data[] = {0x00, 0xAB};
  const Frame frame = EncodeFrame(kStartReply, {kWriteValue, 2, 0xB65D}, data);
  // 00 58 02 B6 5D 00 AB sum to 18h (mod 256): the checksum is E8h.
  EXPECT_EQ(Text(frame), std::string("\x1C") + "005802;65=00:;>8");
}

struct LengthCase {
  const char* name;
  PacketHeader header;
  // Data bytes handed to EncodeFrame, which can differ from header.length.
  std::size_t n;
  std::size_t chars;
};

class RequestLength : public ::testing::TestWithParam<LengthCase> {};

// 1 + 2 x (n + 6): what each command of the set puts on the line.
TEST_P(RequestLength, IsTheStartAndTwoCharactersPerPacketByte) {
  const LengthCase& c = GetParam();
  std::vector<std::uint8_t> data(c.n, 0x00);
  EXPECT_EQ(EncodeFrame(kStartRequest, c.header, data).size(), c.chars);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RequestLength,
    ::testing::Values(LengthCase{"AccessRadio", {kAccessRadio, 0, 0}, 0, 13},
                      // A read's length byte counts what it asks for; it carries no data.
                      LengthCase{"ReadMemory8", {kReadMemory, 9, 0x7800}, 0, 13},
                      LengthCase{"WriteValue", {kWriteValue, 2, 0x1C}, 2, 17},
                      LengthCase{"WriteMemory1", {kWriteMemory, 2, 0x1C}, 2, 17},
                      LengthCase{"WriteMemory16", {kWriteMemory, 17, 0x7800}, 17, 47},
                      LengthCase{"LongestPacket", {0x00, 255, 0}, 255, kMaxFrameChars}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BusFrame, ChecksumMakesThePacketSumToZero) {
  const std::uint8_t zeros[] = {0, 0, 0};
  const std::uint8_t abc[] = {0x61, 0x62, 0x63};
  const std::uint8_t access[] = {0x00, 0x21, 0x00, 0x00, 0x00};
  EXPECT_EQ(PacketChecksum(zeros), 0x00);
  // 61h + 62h + 63h is 126h, so 26h remains and DAh brings it to 100h.
  EXPECT_EQ(PacketChecksum(abc), 0xDA);
  EXPECT_EQ(PacketChecksum(access), 0xDF);
}

TEST(BusFrame, CharacterPairsOutsideTheNibbleRangeAreNoByte) {
  EXPECT_EQ(DecodeCharPair('=', '?'), 0xDF);
  EXPECT_EQ(DecodeCharPair('0', '0'), 0x00);
  // '/' is 2Fh and '@' is 40h, the neighbours just outside 30h to 3Fh. B0h is '0' with its top bit
  // set, which is refused and not masked off.
  EXPECT_FALSE(DecodeCharPair('/', '0'));
  EXPECT_FALSE(DecodeCharPair('0', '@'));
  EXPECT_FALSE(DecodeCharPair(0xB0, '0'));
}

}  // namespace
}  // namespace zn::link
