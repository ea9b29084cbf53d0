/*
 * Covers the conversions between tone texts, TQ codes and the words a radio stores. A stored tone
 * code is a text of tenths of a hertz, so 1928 means 192.8 Hz, while typed and shown texts are in
 * hertz. The cases go from the table lookup through encoding and decoding to the functions that
 * serve the tone field: entry, stepping and display.
 */
#include "codeplug/tone_code.h"

#include <gtest/gtest.h>

#include "codeplug/number_text.h"

namespace zn::codeplug {
namespace {

TEST(TqCodeTableTest, LooksUpBothWays) {
  EXPECT_EQ(TenthsOfTqCode("7A"), 1928);
  EXPECT_EQ(TenthsOfTqCode("M7"), 2503);
  EXPECT_EQ(TenthsOfTqCode("7"), std::nullopt);
  EXPECT_EQ(TenthsOfTqCode("7AB"), std::nullopt);
  EXPECT_EQ(TqCodeOfTenths(670), "XZ");
  EXPECT_EQ(TqCodeOfTenths(1015), std::nullopt);
  // Strict ascent also rules out two codes for one tone.
  for (std::size_t i = 1; i < kTqCodeTable.size(); ++i) {
    EXPECT_LT(kTqCodeTable[i - 1].tenths, kTqCodeTable[i].tenths);
  }
}

// A receive word is 486000 divided by the frequency in hertz, rounded, and a transmit word is half
// of that: 486000 / 192.8 is 2520.75, stored as 2521. The rounding can cost a tenth on the way
// back, since 243000 / 1260 is 192.86 Hz, which is why decoding snaps to a nearby table tone.
TEST(ToneWordTest, EncodeAndDecode) {
  EXPECT_EQ(EncodeTone("1928", Direction::kReceive), 2521);
  EXPECT_EQ(EncodeTone("1928", Direction::kTransmit), 1260);
  EXPECT_EQ(EncodeTone(" 670", Direction::kReceive), 7254);
  EXPECT_EQ(EncodeTone("Blank", Direction::kReceive), 0);
  EXPECT_EQ(EncodeTone("0199", Direction::kReceive), 0);      // below 20.0 Hz
  EXPECT_EQ(DecodeTone(1260, Direction::kTransmit), "1928");  // 1929 snaps to the table
  EXPECT_EQ(DecodeTone(2521, Direction::kReceive), "1928");
  EXPECT_EQ(DecodeTone(0, Direction::kReceive), "   0");
  EXPECT_EQ(DecodeTone(0x8000, Direction::kReceive), "   0");
  EXPECT_EQ(DecodeTone(1, Direction::kReceive), "   0");  // 486 kHz: not a tone
  EXPECT_EQ(DecodeTone(4788, Direction::kReceive), "1015");
}

TEST(ToneWordTest, EveryTableToneComesBackInBothDirections) {
  for (const TqCode& tone : kTqCodeTable) {
    const std::string code = FormatText("%04d", tone.tenths);
    for (Direction direction : {Direction::kReceive, Direction::kTransmit}) {
      const std::uint16_t word = EncodeTone(code, direction);
      // Compared as numbers, because the code is padded with zeros here while decoded texts can be
      // padded with blanks.
      EXPECT_EQ(ToneTenthsOfCode(DecodeTone(word, direction)), tone.tenths) << code;
    }
  }
}

TEST(ToneEntryTest, TypedTexts) {
  struct Case {
    const char* text;
    bool accepted;
    const char* shown;
    const char* code;
    const char* tq_code;
  };
  const Case cases[] = {
      {"7A", true, "192.8", "1928", "7A"},      {"100", true, "100.0", "1000", "1Z"},
      {"101.5", true, "101.5", "1015", "--"},   {"67", true, " 67.0", "0670", "XZ"},
      {" 192.8 ", true, "192.8", "1928", "7A"}, {"40", true, " 40.0", "0400", "--"},
      {"35", false, "Blank", "", "--"},         {"B", true, "Blank", "Blank", "--"},
      {"Blank", true, "Blank", "Blank", "--"},  {"999.9", true, "999.9", "9999", "--"},
      {"1000", false, "Blank", "", "--"},  // four digits cannot hold 1000.0 Hz
      {"2503", false, "Blank", "", "--"},       {"7Q", false, "Blank", "", "--"},
      {"", false, "Blank", "", "--"},           {"-100", false, "Blank", "", "--"},
  };
  for (const Case& c : cases) {
    const ToneEntry entry = EnterTone(c.text);
    EXPECT_EQ(entry.accepted, c.accepted) << c.text;
    EXPECT_EQ(entry.shown, c.shown) << c.text;
    // A refused entry promises only the Blank text; its code and TQ code are left unchecked.
    if (c.accepted) {
      EXPECT_EQ(entry.code, c.code) << c.text;
      EXPECT_EQ(entry.tq_code, c.tq_code) << c.text;
    }
  }
}

TEST(ToneStepTest, StepsThroughTableTonesWrapping) {
  struct Case {
    const char* text;
    bool up;
    const char* result;
  };
  const Case cases[] = {
      {"Blank", true, " 67.0"},  {"Blank", false, "250.3"}, {"250.3", true, " 67.0"},
      {" 67.0", false, "250.3"}, {"192.8", true, "203.5"},  {"101.5", true, "103.5"},
      {"101.5", false, "100.0"}, {"7A", true, " 67.0"},      // a code text is not a number
      {"30.0", true, "250.3"},   {"500.0", false, " 67.0"},  // outside the table: wraps
  };
  // From Blank, up goes to the lowest table tone and down to the highest. A tone between two table
  // entries moves to its neighbour on that side, so 101.5 goes to 103.5 or 100.0.
  for (const Case& c : cases) EXPECT_EQ(StepTone(c.text, c.up), c.result) << c.text;
}

TEST(ToneShownTest, StoredCodes) {
  struct Case {
    const char* code;
    const char* shown;
    const char* tq_code;
  };
  const Case cases[] = {
      {" 670", " 67.0", "XZ"},  {"1928", "192.8", "7A"},  {"1015", "101.5", "--"},
      {"Blank", "Blank", "--"}, {"023 ", "Blank", "--"},  // a digital code under TQ
      {"754", "Blank", "--"},   {"22925", "Blank", "--"}, {" 300", "Blank", "--"},
      {"", "Blank", "--"},
  };
  // A valid tone can lack a TQ code, as 1015 does, but a code shown as Blank has none in these
  // cases.
  for (const Case& c : cases) {
    EXPECT_EQ(ShownTone(c.code), c.shown) << c.code;
    EXPECT_EQ(ShownTqCode(c.code), c.tq_code) << c.code;
  }
}

}  // namespace
}  // namespace zn::codeplug
