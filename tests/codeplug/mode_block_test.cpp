/*
 * Encodes one mode into its 16-byte block and decodes it again, looking at single bytes as well as
 * whole records. The frequency words come first, then the two squelch code words, the flag bytes,
 * the carried aux bytes and a checksum that brings the block's sum to zero. Encoding goes on after
 * an error, so a block is complete even when the result is not 0.
 */
#include "codeplug/mode_block.h"

#include <gtest/gtest.h>

#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {
namespace {

// Starts each test from a valid carrier squelch mode on range 8, so a test sets only what it is
// about. Cases looped within one test share mode_, aux_ and raw_, so a field set by one case stays
// set for the next.
class ModeBlockTest : public ::testing::Test {
 protected:
  ModeBlockTest() {
    BlankRawImage(raw_);
    mode_.receive_frequency = 451650.0f;
    mode_.transmit_frequency = 451656.25f;
    mode_.receive_squelch = SquelchType::kCarrier;
    mode_.transmit_squelch = SquelchType::kCarrier;
  }

  std::uint8_t Byte(int i) const { return raw_[static_cast<std::size_t>(ModeBlockOffset(1) + i)]; }
  int Encode(RangeCode range = 8) {
    // The braces hold the range, then whether the codeplug is being rebuilt, then whether scan is
    // available. With rebuilding off, the mode's own scan flag is stored.
    return EncodeModeBlock(mode_, aux_, {range, false, false}, raw_, 1);
  }
  // Decodes into fresh records, so no earlier value can hide a field that was not read. The aux
  // part is left in decoded_aux_, which is therefore meaningful only after this call.
  ModeRecord Decode(RangeCode range = 8) {
    ModeRecord mode;
    ModeAux aux;
    DecodeModeBlock(raw_, 1, range, mode, aux);
    decoded_aux_ = aux;
    return mode;
  }

  RawImage raw_{};
  ModeRecord mode_;
  ModeAux aux_;
  ModeAux decoded_aux_;
};

TEST_F(ModeBlockTest, FrequencyWordsAndChecksum) {
  ASSERT_EQ(Encode(), 0);
  EXPECT_EQ(ReadWord(raw_, ModeBlockOffset(1)), 0x2654);
  EXPECT_EQ(ReadWord(raw_, ModeBlockOffset(1) + 2), 0x9EC4);
  EXPECT_EQ(Byte(14), 0x00);
  EXPECT_TRUE(ModeBlockChecksumOk(raw_, 1));
  EXPECT_EQ(ImageChecksum(raw_, ModeBlockOffset(1), 16), 0x00);
  EXPECT_EQ(Decode().receive_frequency, 451650.0f);
}

// Bit 3 marks a digital receive code and bit 5 its polarity. The meaning of bit 5 swaps with the
// band: set is normal on range 8 but inverted on range 6, so decoding needs the same range as
// encoding.
TEST_F(ModeBlockTest, ReceiveInversionDependsOnTheBand) {
  struct Case {
    SquelchType type;
    RangeCode range;
    std::uint8_t bits;  // byte 8 bits 3 and 5
  };
  const Case cases[] = {
      {SquelchType::kInvertedDtq, 8, 0x08},
      {SquelchType::kDtq, 8, 0x28},
      {SquelchType::kInvertedDtq, 6, 0x28},
      {SquelchType::kDtq, 6, 0x08},
  };
  for (const Case& c : cases) {
    mode_.receive_frequency = c.range == 8 ? 451650.0f : 159420.0f;
    // The fixture's 451656.25 kHz transmit frequency needs more steps than a range 6 word can hold
    // and would make Encode fail, so it is blanked.
    mode_.transmit_frequency = 0.0f;
    mode_.receive_squelch = c.type;
    mode_.receive_code = "023";
    ASSERT_EQ(Encode(c.range), 0);
    EXPECT_EQ(Byte(8) & 0x28, c.bits) << static_cast<int>(c.type) << " on " << c.range;
    const ModeRecord back = Decode(c.range);
    EXPECT_EQ(back.receive_squelch, c.type);
    EXPECT_EQ(back.receive_code, "023 ");
  }
}

TEST_F(ModeBlockTest, TransmitInversionNeverDependsOnTheBand) {
  for (RangeCode range : {6, 8}) {
    mode_.receive_frequency = range == 8 ? 451650.0f : 159420.0f;
    mode_.transmit_frequency = 0.0f;
    mode_.transmit_squelch = SquelchType::kInvertedDtq;
    mode_.transmit_code = "754";
    ASSERT_EQ(Encode(range), 0);
    // The mask takes the transmit bits 0, 1 and 4. An inverted digital code sets 1 and 4 on both
    // bands.
    EXPECT_EQ(Byte(8) & 0x13, 0x12) << range;
    EXPECT_EQ(Decode(range).transmit_squelch, SquelchType::kInvertedDtq);
  }
}

TEST_F(ModeBlockTest, ToneWordsAndBits) {
  mode_.receive_squelch = SquelchType::kTq;
  mode_.receive_code = "1928";
  mode_.transmit_squelch = SquelchType::kTq;
  mode_.transmit_code = "1928";
  ASSERT_EQ(Encode(), 0);
  // The same tone text gives different words for receive and transmit, so the two conversions are
  // not interchangeable.
  EXPECT_EQ(ReadWord(raw_, ModeBlockOffset(1) + 4), 2521);
  EXPECT_EQ(ReadWord(raw_, ModeBlockOffset(1) + 6), 1260);
  // Bit 2 marks a receive tone and bit 0 a transmit tone; the digital code bits stay clear.
  EXPECT_EQ(Byte(8) & 0x3F, 0x05);
  const ModeRecord back = Decode();
  EXPECT_EQ(back.receive_code, "1928");
  EXPECT_EQ(back.transmit_code, "1928");
}

// A code that has not the form of its squelch type is stored as no code, as the screen shows it.
TEST_F(ModeBlockTest, CodesWithoutTheirTypesFormAreNoCode) {
  struct Case {
    SquelchType type;
    const char* code;
  };
  const Case cases[] = {{SquelchType::kTq, "Blank"}, {SquelchType::kTq, "754 "},
                        {SquelchType::kTq, "754"},   {SquelchType::kDtq, "1928"},
                        {SquelchType::kDtq, " 670"}, {SquelchType::kInvertedDtq, "Blk"},
                        {SquelchType::kDtq, ""}};
  for (const Case& c : cases) {
    mode_.receive_squelch = c.type;
    mode_.receive_code = c.code;
    ASSERT_EQ(Encode(), 0);
    EXPECT_EQ(ReadWord(raw_, ModeBlockOffset(1) + 4), 0) << c.code;
    // The mask covers all three receive squelch bits. With none set the block reads back as
    // carrier squelch, so the original type is lost.
    EXPECT_EQ(Byte(8) & 0x2C, 0) << c.code;
    EXPECT_EQ(Decode().receive_squelch, SquelchType::kCarrier) << c.code;
  }
}

// Checks run in the order frequency, receive squelch, transmit squelch, and a later error replaces
// an earlier one. The last case has all three wrong and reports only the transmit squelch. Type 4
// is accepted, while 0, 5 and 9 are not.
TEST_F(ModeBlockTest, ResultIsTheLastErrorMet) {
  struct Case {
    float receive_khz;
    int receive_type;
    int transmit_type;
    int result;
  };
  const Case cases[] = {{451651.0f, 4, 4, kBadFrequency},
                        {451650.0f, 0, 4, kBadReceiveSquelch},
                        {451651.0f, 5, 4, kBadReceiveSquelch},
                        {451650.0f, 4, 9, kBadTransmitSquelch},
                        {451651.0f, 0, 0, kBadTransmitSquelch}};
  for (const Case& c : cases) {
    mode_.receive_frequency = c.receive_khz;
    mode_.receive_squelch = static_cast<SquelchType>(c.receive_type);
    mode_.transmit_squelch = static_cast<SquelchType>(c.transmit_type);
    EXPECT_EQ(Encode(), c.result);
    EXPECT_TRUE(ModeBlockChecksumOk(raw_, 1));  // the block is still written whole
  }
}

TEST_F(ModeBlockTest, HarmonicFlagInByteEight) {
  mode_.receive_frequency = 451010.0f;
  ASSERT_EQ(Encode(), 0);
  EXPECT_EQ(Byte(8) & 0x40, 0x40);
  // The second encode writes over the first block, so the flag must be cleared again and not
  // merely set when needed.
  mode_.receive_frequency = 451650.0f;
  ASSERT_EQ(Encode(), 0);
  EXPECT_EQ(Byte(8) & 0x40, 0x00);
}

TEST_F(ModeBlockTest, CarriedBytesComeBack) {
  mode_.carried_flag = 1;
  mode_.op_select_scan = 1;
  // The bytes differ from one another, so two stored in swapped places would be noticed.
  aux_ = {17, 0xA5, 0x00, 0x5A, 1};
  ASSERT_EQ(Encode(), 0);
  EXPECT_EQ(Byte(9), 0xC1);
  EXPECT_EQ(Byte(10), 17);
  EXPECT_EQ(Byte(11), 0xA5);
  EXPECT_EQ(Byte(12), 0x00);
  EXPECT_EQ(Byte(13), 0x5A);
  const ModeRecord back = Decode();
  EXPECT_EQ(back, mode_);
  EXPECT_EQ(decoded_aux_, aux_);
}

// While rebuilding, the radio-wide setting overrides the mode's own flag in both directions: 0 is
// stored as 1 when scan is available, and 1 as 0 when it is not.
TEST_F(ModeBlockTest, ScanFlagFollowsScanAvailableWhileRebuilding) {
  mode_.op_select_scan = 0;
  ASSERT_EQ(EncodeModeBlock(mode_, aux_, {8, true, true}, raw_, 1), 0);
  EXPECT_EQ(Byte(9) & 1, 1);
  mode_.op_select_scan = 1;
  ASSERT_EQ(EncodeModeBlock(mode_, aux_, {8, true, false}, raw_, 1), 0);
  EXPECT_EQ(Byte(9) & 1, 0);
}

// 32 is the highest pointer kept. 0xFF, the value a blanked image holds, is among those that read
// as 0, and encoding such a pointer is no error.
TEST_F(ModeBlockTest, ScanPointerAbove32ReadsAsZero) {
  for (int pointer : {32, 33, 0xFF}) {
    aux_.scan_pointer = static_cast<std::uint16_t>(pointer);
    ASSERT_EQ(Encode(), 0);
    Decode();
    EXPECT_EQ(decoded_aux_.scan_pointer, pointer == 32 ? 32 : 0) << pointer;
  }
}

}  // namespace
}  // namespace zn::codeplug
