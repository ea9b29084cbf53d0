// The tuning bytes of the CRYSTAL DATA screen and the field checks they rest on.
#include "service/crystal_tuning.h"

#include <gtest/gtest.h>

namespace zn::service {
namespace {

// The magnitude's fraction is scaled by 2^24, rounded to nearest and stored high byte first, with
// the sign kept apart. 0.365 * 16777216 = 6123683.84, which rounds to 6123684 = 5D 70 A4; cutting
// it off would give A3 in the last byte.
TEST(EncodeFraction24Test, KeepsTheFractionOfTheMagnitudeAndTheSign) {
  const struct {
    double x;
    Fraction24 f;
  } cases[] = {
      {0.5, {false, {0x80, 0x00, 0x00}}},
      {0.365, {false, {0x5D, 0x70, 0xA4}}},
      {-1.0246e-4, {true, {0x00, 0x06, 0xB7}}},
      {1.25, {false, {0x40, 0x00, 0x00}}},   // the integer part is not kept
      {200.0, {false, {0x00, 0x00, 0x00}}},  // past 2^31 - 1 once scaled: 0
      {0.0, {false, {0x00, 0x00, 0x00}}},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeFraction24(c.x), c.f) << c.x;
}

// Shared starting data, which other tests copy and change in one or two fields. At 9.60 V the term
// V - 9.6 is zero, so Q carries no voltage correction.
CrystalData UhfExample() {
  return {.crystal_a = {1, 2, 3, 4},
          .crystal_b = {5, 6, 7, 8},
          .shield_three = 250,
          .shield_four = 3500,
          .h_flag = false,
          .voltage = 9.60};
}

// Gives each position its own mark, so a byte written by mistake shows up in a comparison of whole
// blocks.
AlignmentBlock Marked() {
  AlignmentBlock b;
  for (std::size_t i = 0; i < b.bytes.size(); ++i) b.bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
  return b;
}

TEST(CrystalTuningTest, TheUhfExampleWritesExactlyItsBytes) {
  AlignmentBlock block = Marked();
  PutTuningBytes(UhfExample(), Band::kUhf, block);
  AlignmentBlock expected = Marked();
  // Offsets 21 to 24 are left out on purpose: they must keep their marks, B5 to B8. Bytes 9 to 11
  // are D as a 24-bit fraction: 0.02 for UHF plus 0.345 gives 0.365, or 5D 70 A4.
  const std::pair<std::size_t, std::uint8_t> bytes[] = {
      {7, 0},   {8, 0},     {9, 0x5D},  {10, 0x70}, {11, 0xA4}, {12, 0},    {13, 0},    {14, 0},
      {15, 0},  {16, 0},    {17, 0x00}, {18, 0x06}, {19, 0xB7}, {20, 0x01}, {25, 3},    {26, 0x80},
      {27, 24}, {28, 0x33}, {29, 25},   {30, 105},  {31, 0x97}, {32, 0x00}, {33, 0x00},
  };
  for (const auto& [offset, value] : bytes) expected.at(offset) = value;
  EXPECT_EQ(block.bytes, expected.bytes);
}

TEST(CrystalTuningTest, HOnTheShieldOrALowBandBoardTakesTheOtherLoopFilter) {
  const struct {
    bool h;
    Band band;
    std::array<std::uint8_t, 3> filter;
  } cases[] = {
      {true, Band::kUhf, {0xC3, 0x00, 0x0B}},
      {false, Band::kLowBand, {0xC3, 0x00, 0x0B}},
      {false, Band::kVhf, {0x97, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps one case's H flag out of the next.
    CrystalData d = UhfExample();
    d.h_flag = c.h;
    AlignmentBlock block;
    PutTuningBytes(d, c.band, block);
    // The extra parentheses stop the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::array{block.at(31), block.at(32), block.at(33)}), c.filter) << c.h;
    if (c.band == Band::kUhf) {
      EXPECT_EQ(block.at(30), 105) << "V - 9.6 is 0: Q is unchanged";
    }
  }
}

// Rows sit on both sides of a limit where they can: 9.4 and 9.8 pass while 9.39 and 9.9 fail. A
// leading blank is accepted, a trailing letter is not.
TEST(CrystalTuningTest, FieldLimitsByBand) {
  const struct {
    int field;
    std::string_view text;
    Band band;
    bool accepted;
  } cases[] = {
      {6, "205", Band::kLowBand, false},
      {6, "205", Band::kUhf, false},
      {6, "300", Band::kLowBand, true},
      {6, "300", Band::kUhf, true},
      {6, "210", Band::kLowBand, true},
      {6, "239", Band::kVhf, false},
      {6, "340", Band::kVhf, true},
      {6, "311", Band::kLowBand, false},
      {6, "000", Band::kUhf, false},
      {7, "1000", Band::kVhf, true},
      {7, "1000", Band::kUhf, false},
      {7, "4001", Band::kVhf, false},
      {7, "6000", Band::kLowBand, true},
      {7, "3500", Band::kUhf, true},
      {7, "12a4", Band::kUhf, false},
      {9, "9.9", Band::kUhf, false},
      {9, "9.8", Band::kUhf, true},
      {9, "9.4", Band::kUhf, true},
      {9, "9.39", Band::kUhf, false},
      {9, "9.6x", Band::kUhf, false},
      // Not a number at all, though the library reads it as one that no range check refuses.
      {9, "NAN", Band::kUhf, false},
      {9, "nan", Band::kUhf, false},
      {9, " 9.5", Band::kUhf, true},
      {6, " 300", Band::kUhf, true},
  };
  for (const auto& c : cases) {
    // Stays false for a field number with no branch below, so a row for a new field needs its own
    // branch or it passes as a refusal without testing anything.
    bool accepted = false;
    if (c.field == 6) accepted = ShieldThree(c.text, c.band).has_value();
    if (c.field == 7) accepted = ShieldFour(c.text, c.band).has_value();
    if (c.field == 9) accepted = MeasuredVoltage(c.text).has_value();
    EXPECT_EQ(accepted, c.accepted) << c.field << " " << c.text;
  }
}

TEST(CrystalTuningTest, CrystalDigitsHFlagAndD) {
  EXPECT_EQ(CrystalDigits("1234"), (std::array{1, 2, 3, 4}));
  EXPECT_EQ(CrystalDigits("12A4"), std::nullopt);
  EXPECT_EQ(CrystalDigits("123"), std::nullopt);
  EXPECT_EQ(HFlag("H"), true);
  EXPECT_EQ(HFlag("h"), true);
  // A dash is a valid answer meaning no H, unlike X, which gives no value at all.
  EXPECT_EQ(HFlag("-"), false);
  EXPECT_EQ(HFlag("X"), std::nullopt);
  CrystalData nines = UhfExample();
  // D takes the last two digits of A and the first of B as thousandths, plus 0.034 for VHF or 0.02
  // for UHF. Here that is 0.999 + 0.034 = 1.033; D must stay below 1 because only its fraction is
  // stored.
  nines.crystal_a = {9, 9, 9, 9};
  nines.crystal_b = {9, 0, 0, 0};
  EXPECT_FALSE(CrystalFits(nines, Band::kVhf)) << "D = 1.033 would lose its integer part";
  // Now the digits give 0.979, so UHF reaches 0.999 and fits while VHF reaches 1.013 and does not.
  nines.crystal_a = {9, 9, 9, 7};
  EXPECT_TRUE(CrystalFits(nines, Band::kUhf)) << "D = 0.02 + 0.979";
  EXPECT_FALSE(CrystalFits(nines, Band::kVhf)) << "D = 0.034 + 0.979";
  // The three names differ only in the two digits after the V, so those alone decide the band
  // here.
  EXPECT_EQ(BandOfModel("V58QRN5PB4_W"), Band::kUhf);
  EXPECT_EQ(BandOfModel("V57QRN5PB4_W"), Band::kVhf);
  EXPECT_EQ(BandOfModel("V24QRN5PB4_W"), Band::kLowBand);
}

}  // namespace
}  // namespace zn::service
