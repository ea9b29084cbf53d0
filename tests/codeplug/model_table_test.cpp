/*
 * Checks the model table and the lookups around it: from a code to model number, range and traits,
 * and back from model number and range to the code. The later tests cover the helpers that turn a
 * range code into a band byte, limits and text, and a model number into header words. Unknown
 * input must give empty or zero values, or std::nullopt, not a near match.
 */
#include "codeplug/model_table.h"

#include <gtest/gtest.h>

namespace zn::codeplug {
namespace {

TEST(ModelTableTest, LooksUpListedCodesOnly) {
  struct Case {
    int code;
    bool variant;
    const char* model_number;  // empty: not found
    RangeCode range;
  };
  // The variant flag turns the leading V into X, as in the row for 41. Codes 4 and 10 lie between
  // listed ones and are still not found.
  const Case cases[] = {
      {1, false, "V24QRN5PB1_W", 2},
      {3, false, "V24QRN5PB1_W", 4},
      {4, false, "", 0},
      {10, false, "", 0},
      {11, false, "V57QRN5PB1_W", 6},
      {21, false, "V58QRN5PB1_W", 8},
      {41, true, "X24QRN5PB4_W", 2},
      {61, false, "V58QRN5PB4_W", 8},
      {105, false, "V98QRN5SC6_W", 8},
      {145, true, "X98QRN5SC8_W", 8},
      {0, false, "", 0},
      {146, false, "", 0},
      {255, true, "", 0},
  };
  for (const Case& c : cases) {
    const ModelLookup lookup = LookUpModel(c.code, c.variant);
    EXPECT_EQ(lookup.found, *c.model_number != '\0') << c.code;
    EXPECT_EQ(lookup.model_number, c.model_number) << c.code;
    EXPECT_EQ(lookup.range_code, c.range) << c.code;
  }
}

TEST(ModelTableTest, FindsCodeOfModelAndRange) {
  // Model number and range must both match: the same number gives 21 with range 8 and nothing with
  // range 6. A leading X is accepted like V, but Y is not.
  EXPECT_EQ(FindModelCode("V58QRN5PB1_W", 8), 21);
  EXPECT_EQ(FindModelCode("V58QRN5PB1_W", 6), std::nullopt);
  EXPECT_EQ(FindModelCode("X24QRN5PB4_W", 2), 41);
  EXPECT_EQ(FindModelCode("V58QRN5PB4_W", 8), 61);
  EXPECT_EQ(FindModelCode("", 8), std::nullopt);
  EXPECT_EQ(FindModelCode("Y58QRN5PB4_W", 8), std::nullopt);
}

TEST(ModelTableTest, EveryEntryFollowsThePattern) {
  for (const ModelTableEntry& entry : kModelTable) {
    // Codes run in blocks of 40, so 61 / 40 = 1 picks PB4. A code of 160 or more would index past
    // the end of heads.
    const int variant = entry.code / 40;
    const char* const heads[] = {"PB1", "PB4", "SC6", "SC8"};
    EXPECT_EQ(entry.model_number.substr(7, 3), heads[variant]) << int{entry.code};
    // Holds only while no two entries share both model number and range.
    EXPECT_EQ(FindModelCode(entry.model_number, entry.range_code), entry.code);
  }
}

TEST(ModelTableTest, TraitsFollowTheCode) {
  struct Case {
    int code;
    ModelTraits traits;
  };
  const Case cases[] = {{25, {0, 16, 16, false, false}},
                        {41, {0, 8, 8, true, true}},
                        {81, {1, 1, 99, true, false}},
                        {145, {2, 1, 99, true, false}}};
  for (const Case& c : cases) {
    const ModelTraits t = ModelTraitsOf(c.code);
    EXPECT_EQ(t.model_class, c.traits.model_class) << c.code;
    EXPECT_EQ(t.mode_slots, c.traits.mode_slots) << c.code;
    EXPECT_EQ(t.mode_limit, c.traits.mode_limit) << c.code;
    EXPECT_EQ(t.scan_available, c.traits.scan_available) << c.code;
    EXPECT_EQ(t.priority_defaults, c.traits.priority_defaults) << c.code;
  }
}

TEST(BandByteTest, EachRangeAndItsInverse) {
  const std::uint8_t expected[] = {0x47, 0x4F, 0x57, 0x5F, 0x44, 0x4C, 0x41, 0x49, 0x51, 0x59};
  for (RangeCode range = 1; range <= 10; ++range) {
    EXPECT_EQ(BandByte(range), expected[range - 1]) << range;
    EXPECT_EQ(RangeCodeOfBandByte(expected[range - 1]), range);
  }
  EXPECT_EQ(BandByte(0), 0);
  EXPECT_EQ(BandByte(11), 0);
  // The top three bits are ignored: 0x6C and 0x4C share their low bits and both give range 6.
  EXPECT_EQ(RangeCodeOfBandByte(0x6C), 6);  // low five bits 0x0C
  EXPECT_EQ(RangeCodeOfBandByte(0x40), 0);
}

TEST(RangeTest, LimitsAndText) {
  // Limits are in tenths of the unit shown as text: the edge between ranges 1 and 2 is 297 here
  // and 29.7 there.
  EXPECT_EQ(RangeLimitsOf(1).low, 225);
  EXPECT_EQ(RangeLimitsOf(1).high, 297);
  EXPECT_EQ(RangeLimitsOf(3).high, 420);
  EXPECT_EQ(RangeLimitsOf(0).high, 0);
  EXPECT_EQ(RangeText(7), "403.0 - 430.0");
  EXPECT_EQ(RangeText(2), "29.7 - 36.0");
  EXPECT_EQ(RangeText(10), "494.0 - 512.0");
}

TEST(HeaderWordsTest, FromBandAndPowerCharacters) {
  EXPECT_EQ(HeaderWordsOf("V67QRN5SC6_W").band, "High Band");
  EXPECT_EQ(HeaderWordsOf("V67QRN5SC6_W").power, "");
  EXPECT_EQ(HeaderWordsOf("V24QRN5PB1_W").band, "Low Band");
  EXPECT_EQ(HeaderWordsOf("V24QRN5PB1_W").power, "100 Watts");
  EXPECT_EQ(HeaderWordsOf("V58QRN5PB1_W").band, "UHF");
  EXPECT_EQ(HeaderWordsOf("V58QRN5PB1_W").power, "100 Watts");
  EXPECT_EQ(HeaderWordsOf("").band, "");
  EXPECT_EQ(HeaderWordsOf("").power, "");
  EXPECT_EQ(HelpHeaderWord("V24QRN5PB1_W"), "LOW BAND");
  EXPECT_EQ(HelpHeaderWord("V57QRN5PB1_W"), "VHF");
  EXPECT_EQ(HelpHeaderWord("X98QRN5PB1_W"), "UHF");
  // Too short to hold a band character, so the result is empty.
  EXPECT_EQ(HelpHeaderWord("V"), "");
  EXPECT_EQ(ControlHeadDigit("V98QRN5SC8_W"), '8');
}

}  // namespace
}  // namespace zn::codeplug
