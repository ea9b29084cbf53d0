#include "codeplug/frequency.h"

#include <gtest/gtest.h>

#include <limits>

#include "codeplug/result_codes.h"

namespace zn::codeplug {
namespace {

struct WordCase {
  float khz;
  RangeCode range;
  std::uint16_t word;
};

TEST(FrequencyWordTest, KnownChannels) {
  const WordCase cases[] = {
      {451650.0f, 8, 0x2654},   // 9812 steps of 5 kHz above 402.59 MHz
      {451656.25f, 8, 0x9EC4},  // 6.25 kHz grid only: 7876 steps above 402.43125 MHz
      {159420.0f, 6, 0x124C},  {48200.0f, 4, 0x25A8},
      {450000.0f, 8, 9482},  // a multiple of 25 kHz takes the 5 kHz step
      {136000.0f, 5, 0x0000},  {136006.25f, 5, 0x8001},
      {0.0f, 8, 0xFFFF},
  };
  for (const WordCase& c : cases) {
    const FrequencyWordResult encoded = EncodeFrequency(c.khz, c.range);
    EXPECT_EQ(encoded.result, 0) << c.khz;
    EXPECT_EQ(encoded.word, c.word) << c.khz;
    // Exact comparison works because both grids fall on quarter kHz, which a float holds exactly
    // at these sizes.
    EXPECT_EQ(DecodeFrequency(c.word, c.range), c.khz) << c.word;
  }
}

TEST(FrequencyWordTest, OffGridAndUnstorableFrequenciesAreBad) {
  const WordCase cases[] = {
      {451651.0f, 8, 0xFFFF},  // neither grid
      {135995.0f, 6, 0xFFFF},  // below the VHF base
      {200000.0f, 2, 0xFFFF},  // more steps than 15 bits hold
  };
  for (const WordCase& c : cases) {
    const FrequencyWordResult encoded = EncodeFrequency(c.khz, c.range);
    EXPECT_EQ(encoded.result, kBadFrequency) << c.khz;
    EXPECT_EQ(encoded.word, c.word) << c.khz;
  }
}

// Every word that holds a frequency of the range's window decodes to a frequency that is typed,
// accepted and stored back as the same word: a channel read from a radio can always be saved.
TEST(FrequencyWordTest, EveryChannelOfEveryWindowComesBack) {
  for (RangeCode range = 1; range <= 10; ++range) {
    const RangeWindow window = RangeWindowOf(range);
    int channels = 0;
    // The loop stops before 0xFFFF because that word means blank, not a channel.
    for (int word = 0; word < 0xFFFF; ++word) {
      const float khz = DecodeFrequency(static_cast<std::uint16_t>(word), range);
      // Window limits are in units of 100 kHz, so 430 becomes 43000 kHz.
      if (khz < window.low * 100.0f || khz > window.high * 100.0f) continue;
      const FrequencyWordResult encoded = EncodeFrequency(khz, range);
      ASSERT_EQ(encoded.result, 0) << range << " " << word;
      // A multiple of 25 kHz can be written on either grid, and the encoder takes the 5 kHz one.
      // On range 8, 0x9DBB decodes to 450000 kHz but is stored back as 9482, so such words need
      // not come back unchanged. Multiplying by 4 keeps the quarter kHz before the cast to an
      // integer.
      const bool on_both_grids = (word & 0x8000) && static_cast<long>(khz * 4) % 100 == 0;
      if (!on_both_grids) {
        ASSERT_EQ(encoded.word, word) << range << " " << khz;
      }
      // Dividing by 1000 can round, since a value such as 451.65 has no exact float. The check has
      // to absorb that error.
      ASSERT_TRUE(CheckFrequency(khz / 1000.0f, range)) << range << " " << khz;
      ++channels;
    }
    // Without this count, a window that let no word through would pass the loop with nothing
    // tested.
    EXPECT_GT(channels, 1000) << range;
  }
}

// NaN compares false with everything, so a check that only refuses values below low or above high
// would let it through.
TEST(CheckFrequencyTest, ValuesBeyondEveryBandAreRefused) {
  EXPECT_FALSE(CheckFrequency(1e30f, 8));
  EXPECT_FALSE(CheckFrequency(-1e30f, 8));
  EXPECT_FALSE(CheckFrequency(std::numeric_limits<float>::infinity(), 8));
  EXPECT_FALSE(CheckFrequency(std::numeric_limits<float>::quiet_NaN(), 8));
  EXPECT_EQ(EncodeFrequency(1e30f, 8).result, kBadFrequency);
}

// Both window limits are inclusive: 430.0 passes on range 7 and one 5 kHz step more does not.
// 451.6562 is only 0.05 kHz off the grid and must still be refused, which bounds how much rounding
// may be forgiven. Range codes outside 1 to 10 accept nothing.
TEST(CheckFrequencyTest, WindowsGridsAndRefusals) {
  struct Case {
    float mhz;
    RangeCode range;
    bool accepted;
  };
  const Case cases[] = {
      {430.0f, 7, true},     {430.005f, 7, false},  {403.0f, 7, true},      {402.995f, 7, false},
      {451.65625f, 8, true}, {451.6562f, 8, false}, {29.7f, 2, true},       {29.7f, 1, true},
      {36.0f, 2, true},      {43.0f, 3, true},      {43.005f, 3, false},    {22.5f, 1, true},
      {159.42f, 6, true},    {174.0f, 6, true},     {174.00625f, 6, false}, {512.0f, 10, true},
      {451.0f, 0, false},    {451.0f, 11, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckFrequency(c.mhz, c.range), c.accepted) << c.mhz << " on " << c.range;
  }
  for (RangeCode range = 0; range <= 10; ++range) EXPECT_FALSE(CheckFrequency(999.9f, range));
}

TEST(EnterFrequencyTest, TypedTexts) {
  struct Case {
    const char* text;
    Direction direction;
    RangeCode range;
    bool accepted;
    float khz;
  };
  const Case cases[] = {
      {"451.6500", Direction::kReceive, 8, true, 451650.0f},
      {" 451.65625 ", Direction::kTransmit, 8, true, 451656.25f},
      {"48.2", Direction::kReceive, 4, true, 48200.0f},
      {"B", Direction::kReceive, 8, false, 0.0f},
      {"0", Direction::kReceive, 8, false, 0.0f},
      {"Blank", Direction::kTransmit, 8, true, 0.0f},
      {"0.0", Direction::kTransmit, 8, true, 0.0f},
      {"451.65X", Direction::kReceive, 8, false, 0.0f},
      {"451.65.1", Direction::kReceive, 8, false, 0.0f},
      {"", Direction::kReceive, 8, false, 0.0f},
      {"999.9", Direction::kTransmit, 8, false, 0.0f},
      // Far too large for any band (and for converting to whole units): refused, not undefined.
      {"4516500000000000000000", Direction::kReceive, 8, false, 0.0f},
      {"1e300", Direction::kReceive, 8, false, 0.0f},
      // Within a rounding of the 6.25 kHz channel it is checked as: stored as that channel.
      {"171.006223", Direction::kTransmit, 6, true, 171006.25f},
      {"150.00622", Direction::kReceive, 6, true, 150006.25f},
  };
  for (const Case& c : cases) {
    const FrequencyEntry entry = EnterFrequency(c.text, c.direction, c.range);
    EXPECT_EQ(entry.accepted, c.accepted) << c.text;
    EXPECT_EQ(entry.khz, c.khz) << c.text;
    // What an entry accepts, the codec can store.
    if (entry.accepted) {
      EXPECT_EQ(EncodeFrequency(entry.khz, c.range).result, kNoRadioError) << c.text;
    }
  }
}

// The blank form is padded to the width of the model's frequencies: eight characters like
// 451.6500, or seven like 48.2000. With 0 kHz given, the model name alone decides the width.
TEST(ShownFrequencyTest, FourDecimalsOrTheBlankForm) {
  EXPECT_EQ(ShownFrequency(451650.0f, "V58QRN5PB1_W"), "451.6500");
  EXPECT_EQ(ShownFrequency(48200.0f, "V24QRN5PB1_W"), "48.2000");
  EXPECT_EQ(ShownFrequency(0.0f, "V24QRN5PB1_W"), "  Blank");
  EXPECT_EQ(ShownFrequency(0.0f, "V58QRN5PB1_W"), "   Blank");
}

// 232 * 1944 is 451008, so 451010 is 2 kHz away and flagged, while 451650 is 642 kHz away and is
// not. Zero is a multiple as well, but a blank channel gets no flag.
TEST(HarmonicFlagTest, NearMultiplesOf1944kHz) {
  struct Case {
    float khz;
    RangeCode range;
    int flag;
  };
  const Case cases[] = {
      {451010.0f, 8, 1}, {451650.0f, 8, 0}, {155520.0f, 6, 1},
      {0.0f, 8, 0},      {60000.0f, 4, 0},  // outside every band: no flag
  };
  for (const Case& c : cases) {
    const std::uint16_t word = EncodeFrequency(c.khz, c.range).word;
    EXPECT_EQ(HarmonicFlag(c.khz, word), c.flag) << c.khz;
  }
}

TEST(RangeWindowTest, TheWiderRangeThreeAndNoneOutsideTheTable) {
  EXPECT_EQ(RangeWindowOf(3).high, 430);
  EXPECT_EQ(RangeWindowOf(0).high, 0);
}

}  // namespace
}  // namespace zn::codeplug
