/*
 * Checks what a freshly built codeplug holds, from the record values down to the encoded bytes.
 * BuildDefaultCodeplug fills the records from a model name, a range code and a serial number.
 * EncodeCodeplug then turns them into raw bytes, and DecodeCodeplug has to read those back without
 * findings. The serial number pattern and the default alignment table are also tested on their
 * own.
 */
#include "codeplug/default_codeplug.h"

#include <gtest/gtest.h>

#include "codeplug/codeplug_codec.h"
#include "codeplug/mode_block.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {
namespace {

// Valid is 776 followed by exactly seven capital letters or digits. The refused cases each break
// one part: the prefix, the case of the letters, the character set or the length.
TEST(SerialNumberTest, Pattern) {
  struct Case {
    const char* serial;
    bool valid;
  };
  const Case cases[] = {{"776ABCDEFG", true},  {"776ABCD123", true},   {"7760000000", true},
                        {"775ABCDEFG", false}, {"776abcdefg", false},  {"776ABC-EFG", false},
                        {"776ABCDEF", false},  {"776ABCDEFGH", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsValidSerialNumber(c.serial), c.valid) << c.serial;
}

TEST(DefaultCodeplugTest, ModesAndRadioWideDefaults) {
  CodeplugImage image;
  ASSERT_EQ(BuildDefaultCodeplug(image, "V58QRN5PB4_W", 8, "776ABCD123"), 0);
  const PersonalityRecord& p = image.personality;
  const RadioWideRecord& r = image.radio_wide;
  EXPECT_EQ(p.defined_modes, 2);
  EXPECT_EQ(p.mode(1).receive_frequency, 450000.0f);
  // Zero is the blank frequency, so mode 2 starts with no transmit channel.
  EXPECT_EQ(p.mode(2).transmit_frequency, 0.0f);
  EXPECT_EQ(p.mode(2).receive_squelch, SquelchType::kCarrier);
  EXPECT_EQ(p.mtq(8).transmit_squelch, SquelchType::kCarrier);
  EXPECT_EQ(r.range_code, 8);
  EXPECT_EQ(r.mode_slots, 8);
  EXPECT_EQ(r.scan_available, 1);
  EXPECT_EQ(r.non_priority_modes, 1);
  EXPECT_EQ(r.priority_mode, 1);
  EXPECT_EQ(r.rebuild_flag, 1);
  EXPECT_EQ(r.time_out_timer, 60);
  EXPECT_EQ(r.horn_duration, 3);
  EXPECT_EQ(r.lights_duration, 15);
  EXPECT_EQ(r.audible_tones, 1);
  EXPECT_EQ(r.carrier_squelch_scan, 1);
  EXPECT_EQ(image.signalling_type, SignallingType::kNone);
}

TEST(DefaultCodeplugTest, EncodesWithDefaultAlignmentAndDecodesClean) {
  CodeplugImage image;
  ASSERT_EQ(BuildDefaultCodeplug(image, "V58QRN5PB4_W", 8, "776ABCD123"), 0);
  ASSERT_EQ(EncodeCodeplug(image), 0);
  EXPECT_EQ(image.raw[0x02C], 61);
  EXPECT_EQ(image.raw[0x025], 8);
  // Only two modes are defined, yet all eight slots get a block. Bit 0 of byte 9 is the scan flag,
  // which follows scan_available while rebuild_flag is set.
  for (int block = 1; block <= 8; ++block) {
    EXPECT_EQ(image.raw[static_cast<std::size_t>(ModeBlockOffset(block) + 9)] & 1, 1);
  }
  EXPECT_EQ(image.raw[0x03C], 0x88);
  EXPECT_EQ(image.raw[0x05D], 0x66);
  CodeplugImage decoded;
  // Only the bytes are handed over, so whatever the decoded records hold must come from the image.
  decoded.raw = image.raw;
  const DecodeResult result = DecodeCodeplug(decoded);
  EXPECT_EQ(result.code, 0);
  EXPECT_TRUE(result.findings.empty());
  EXPECT_EQ(decoded.personality.serial_number, "776ABCD123");
  EXPECT_EQ(decoded.personality.model_number, "V58QRN5PB4_W");
  EXPECT_EQ(decoded.personality.decoded_modes, 8);
}

TEST(DefaultCodeplugTest, BorderFrequenciesKeepTheChosenRange) {
  // 29.7, 36.0 and 42.0 MHz lie on two ranges; 470.0 and 494.0 too.
  for (RangeCode range : {2, 3, 4}) {
    CodeplugImage image;
    ASSERT_EQ(BuildDefaultCodeplug(image, "V24QRN5PB1_W", range, "776ABCD123"), 0);
    EXPECT_EQ(image.radio_wide.range_code, range);
  }
}

// The leading X instead of V sets the flag, which is stored as bit 7 of byte 0x022.
TEST(DefaultCodeplugTest, VariantModelSetsTheFlag) {
  CodeplugImage image;
  ASSERT_EQ(BuildDefaultCodeplug(image, "X24QRN5PB4_W", 2, "776ABCD123"), 0);
  EXPECT_EQ(image.radio_wide.model_variant, 1);
  ASSERT_EQ(EncodeCodeplug(image), 0);
  EXPECT_EQ(image.raw[0x022] & 0x80, 0x80);
}

// V58QRN5PB4_W is accepted with range 8 but not with 6. A refused build must leave the image as it
// was, hence the serial number set beforehand.
TEST(DefaultCodeplugTest, ModelAndRangeWithoutACode) {
  CodeplugImage image;
  image.personality.serial_number = "kept";
  EXPECT_EQ(BuildDefaultCodeplug(image, "V58QRN5PB4_W", 6, "776ABCD123"), kNoModelCodeForRange);
  EXPECT_EQ(BuildDefaultCodeplug(image, "NOSUCHMODEL", 8, "776ABCD123"), kNoModelCodeForRange);
  EXPECT_EQ(image.personality.serial_number, "kept");
}

// On range 6 the models V67 and V57 differ only in their second character, yet 0x03E holds 0x28
// for one and 0x46 for the other.
TEST(DefaultAlignmentTest, ByRangeAndPowerCharacter) {
  struct Case {
    RangeCode range;
    const char* model;
    int offset;
    std::uint8_t value;
  };
  const Case cases[] = {
      {2, "V24QRN5PB1_W", 0x03E, 0x5A}, {2, "V24QRN5PB1_W", 0x082, 0x81},
      {6, "V67QRN5PB1_W", 0x040, 0x40}, {6, "V67QRN5PB1_W", 0x03E, 0x28},
      {6, "V57QRN5PB1_W", 0x041, 0x34}, {6, "V57QRN5PB1_W", 0x03E, 0x46},
      {7, "V98QRN5PB1_W", 0x03E, 0x28}, {8, "V58QRN5PB1_W", 0x03E, 0x46},
      {9, "V58QRN5PB1_W", 0x040, 0x00}, {8, "V58QRN5PB1_W", 0x040, 0x53},
      {8, "V58QRN5PB1_W", 0x03B, 0x49}, {6, "V57QRN5PB1_W", 0x084, 0x01},
      {6, "V57QRN5PB1_W", 0x085, 0xA9}, {8, "V58QRN5PB1_W", 0x087, 0xFB},
      {2, "V24QRN5PB1_W", 0x085, 0x00}, {8, "V58QRN5PB1_W", 0x081, 0x04},
  };
  for (const Case& c : cases) {
    const AlignmentBytes bytes = DefaultAlignment(c.range, c.model);
    // The table starts at image offset 0x03B, so 0x040 is index 5.
    EXPECT_EQ(bytes[static_cast<std::size_t>(c.offset - 0x03B)], c.value)
        << c.range << " " << c.model << " " << c.offset;
  }
}

}  // namespace
}  // namespace zn::codeplug
