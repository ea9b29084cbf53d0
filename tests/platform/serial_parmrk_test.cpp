// The error marks of the terminal driver, decoded back into characters and line status.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/serial_parmrk.h"
#include "platform/serial_rx_errors.h"

namespace zn::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct DecodeCase {
  std::string name;
  // Splitting a sequence over several reads tests that a half-received mark is remembered from one
  // Feed to the next.
  std::vector<Bytes> reads;  // the bytes as successive reads deliver them
  std::vector<MarkedChar> expected;
  // True when the input ends inside a mark, so that the decoder still holds bytes it has not yet
  // delivered.
  bool pending_after = false;
};

class ParmrkDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ParmrkDecodeTest, DecodesMarks) {
  const DecodeCase& c = GetParam();
  ParmrkDecoder decoder;
  std::vector<MarkedChar> out;
  // One decoder takes the reads in turn and appends to the same vector, so the result must not
  // depend on where the reads were cut.
  for (const Bytes& read : c.reads) decoder.Feed(read, out);
  EXPECT_EQ(out, c.expected);
  EXPECT_EQ(decoder.pending(), c.pending_after);
}

// 0xFF introduces a mark: FF 00 32 is the character 0x32 received with an error, and FF FF is a
// plain 0xFF. Hence FF 00 FF is 0xFF with an error, and FF 00 00 is a marked NUL, the form a break
// takes. The case name becomes part of the test name, so it may hold only letters and digits and
// must not repeat.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ParmrkDecodeTest,
    ::testing::Values(
        DecodeCase{
            "PlainCharacters", {{0x04, 0x30, 0x3F}}, {{0x04, false}, {0x30, false}, {0x3F, false}}},
        DecodeCase{"ErrorOnCharacter",
                   {{0x31, 0xFF, 0x00, 0x32, 0x33}},
                   {{0x31, false}, {0x32, true}, {0x33, false}}},
        DecodeCase{"BreakIsMarkedNul", {{0xFF, 0x00, 0x00}}, {{0x00, true}}},
        DecodeCase{"DoubledFfIsOneFf", {{0xFF, 0xFF}}, {{0xFF, false}}},
        DecodeCase{"ErrorOnFf", {{0xFF, 0x00, 0xFF}}, {{0xFF, true}}},
        DecodeCase{
            "MarkSplitAcrossReads", {{0x41, 0xFF}, {0x00}, {0x42}}, {{0x41, false}, {0x42, true}}},
        DecodeCase{"DoubledFfSplit", {{0xFF}, {0xFF, 0x43}}, {{0xFF, false}, {0x43, false}}},
        DecodeCase{"UnfinishedMarkWaits", {{0x41, 0xFF, 0x00}}, {{0x41, false}}, true},
        DecodeCase{"LoneFfWaits", {{0xFF}}, {}, true},
        DecodeCase{"MarksBackToBack",
                   {{0xFF, 0x00, 0x31, 0xFF, 0x00, 0x32, 0xFF, 0xFF}},
                   {{0x31, true}, {0x32, true}, {0xFF, false}}},
        // Never sent by the driver; both characters are kept rather than one lost.
        DecodeCase{"StrayFfKeepsBoth", {{0xFF, 0x41}}, {{0xFF, false}, {0x41, false}}}),
    [](const auto& info) { return info.param.name; });

TEST(ParmrkDecoderTest, ResetDropsAHalfMark) {
  ParmrkDecoder decoder;
  std::vector<MarkedChar> out;
  // Two bytes of a three-byte mark are pending here. Without the reset, the 0x41 that follows
  // would complete the mark and come out flagged as an error.
  decoder.Feed(Bytes{0xFF, 0x00}, out);
  decoder.Reset();
  decoder.Feed(Bytes{0x41}, out);
  EXPECT_EQ(out, (std::vector<MarkedChar>{{0x41, false}}));
}

// Sets the fields one by one, so the expectations below read as character, parity, framing,
// overrun.
RxChar Rx(std::uint8_t ch, bool parity, bool framing, bool overrun) {
  RxChar rx;
  rx.ch = ch;
  rx.parity_error = parity;
  rx.framing_error = framing;
  rx.overrun = overrun;
  return rx;
}

// A mark says that a character was bad but not why; the counts say which errors happened but not
// where. A case gives both and states the status that each character should end up with.
struct AttributeCase {
  std::string name;
  ErrorCounts counted;  // what the driver's counters added before the characters
  std::vector<MarkedChar> chars;
  std::vector<RxChar> expected;
};

class RxErrorAttributeTest : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(RxErrorAttributeTest, GivesEachCharacterItsStatus) {
  const AttributeCase& c = GetParam();
  RxErrorAttributor attributor;
  // The counts go in before the characters, because Attribute draws on what has been counted so
  // far.
  attributor.AddCounts(c.counted);
  std::vector<RxChar> out;
  // Order matters: a marked character uses up a pending count, so the same character can get a
  // different status later in the sequence.
  for (const MarkedChar& m : c.chars) out.push_back(attributor.Attribute(m));
  EXPECT_EQ(out, c.expected);
}

// The cases show the order of the counts: parity, framing, break, overrun. With {1, 1, 0, 0} and
// three marked characters, the first takes the parity error, the second the framing error, and the
// third finds nothing left and falls back to parity. A marked NUL without counts is taken for a
// break and reported as a framing error. Three overruns still give one flag, on the next
// character, marked or not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RxErrorAttributeTest,
    ::testing::Values(
        AttributeCase{"CleanCharacter", {}, {{0x41, false}}, {Rx(0x41, false, false, false)}},
        AttributeCase{
            "MarkWithoutCountsIsParity", {}, {{0x41, true}}, {Rx(0x41, true, false, false)}},
        AttributeCase{
            "MarkedNulWithoutCountsIsBreak", {}, {{0x00, true}}, {Rx(0x00, false, true, false)}},
        AttributeCase{
            "CountedFramingError", {0, 1, 0, 0}, {{0x41, true}}, {Rx(0x41, false, true, false)}},
        AttributeCase{
            "CountedParityError", {1, 0, 0, 0}, {{0x41, true}}, {Rx(0x41, true, false, false)}},
        AttributeCase{"CountedBreak", {0, 0, 1, 0}, {{0x00, true}}, {Rx(0x00, false, true, false)}},
        AttributeCase{"OneOfEachInOrder",
                      {1, 1, 0, 0},
                      {{0x41, true}, {0x42, true}, {0x43, true}},
                      {Rx(0x41, true, false, false), Rx(0x42, false, true, false),
                       Rx(0x43, true, false, false)}},
        AttributeCase{"OverrunOnNextCharacterOnly",
                      {0, 0, 0, 3},
                      {{0x41, false}, {0x42, false}},
                      {Rx(0x41, false, false, true), Rx(0x42, false, false, false)}},
        AttributeCase{"CountWithoutMarkLeavesCharacterClean",
                      {1, 0, 0, 0},
                      {{0x41, false}},
                      {Rx(0x41, false, false, false)}}),
    [](const auto& info) { return info.param.name; });

TEST(RxErrorAttributorTest, ResetForgetsPendingCounts) {
  RxErrorAttributor attributor;
  // The fourth count is the overrun. It needs no mark to show up, so a count that survived the
  // reset would appear on the clean character below.
  attributor.AddCounts({0, 0, 0, 1});
  attributor.Reset();
  EXPECT_EQ(attributor.Attribute({0x41, false}), Rx(0x41, false, false, false));
}

TEST(CountsDeltaTest, CountsIncreasesAndRestartsAfterAReset) {
  // The counters are running totals, so the difference is what is new: 1 to 2 gives 1, 2 to 2
  // gives 0, 3 to 5 gives 2 and 4 to 9 gives 5. In the second case 5 to 1 gives 1, not a negative
  // or wrapped number.
  EXPECT_EQ(CountsDelta({1, 2, 3, 4}, {2, 2, 5, 9}), (ErrorCounts{1, 0, 2, 5}));
  // A counter below its last value was reset by the driver: all of it is new.
  EXPECT_EQ(CountsDelta({5, 0, 0, 7}, {1, 0, 0, 2}), (ErrorCounts{1, 0, 0, 2}));
}

}  // namespace
}  // namespace zn::platform
