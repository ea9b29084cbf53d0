/*
 * Checks the codec byte by byte: a codeplug from a fixed seed is encoded into a blanked image, and
 * the tests look at fixed offsets, or change bytes and decode the result. Blank bytes are 0xFF,
 * which is how the tests see that an area was not written. DecodeCodeplug reads only the raw bytes
 * and fills in the rest of the same object, so most tests copy just raw into a new one. Damage it
 * can live with comes back as findings with code 0; a code other than 0 means that the codeplug
 * was refused.
 */
#include "codeplug/codeplug_codec.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "codeplug/mode_block.h"
#include "codeplug/random_codeplug.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {
namespace {

using Kind = DecodeFinding::Kind;

// A UHF codeplug encoded into a blanked image.
class CodecTest : public ::testing::Test {
 protected:
  // The ASSERT ends only this helper when it fails; the calling test goes on with the image as it
  // is.
  void Make(int code, int defined_modes, SignallingType type = SignallingType::kNone) {
    testing::RandomCodeplug random(7);
    image_ = random.Make(code, type, defined_modes);
    BlankRawImage(image_.raw);
    ASSERT_EQ(EncodeCodeplug(image_), 0);
  }
  std::uint8_t& Raw(int offset) { return image_.raw[static_cast<std::size_t>(offset)]; }
  // The checksum at 0x02E covers the 0x2E bytes before it, 0x000 to 0x02D. Call this after
  // changing one of them, or the decode also reports 43.
  void FixHeaderChecksum() { Raw(0x02E) = ImageChecksum(image_.raw, 0, 0x2E); }

  CodeplugImage image_;
};

TEST_F(CodecTest, SlotsBeyondTheDefinedModesRepeatTheLastOne) {
  Make(21, 3);  // 16 mode slots
  EXPECT_EQ(Raw(0x025), 16);
  for (int block = 4; block <= 16; ++block) {
    // Blocks lie next to each other, so the start of block 4 is also the end of block 3, which
    // each later block must equal.
    EXPECT_TRUE(std::equal(image_.raw.begin() + ModeBlockOffset(3),
                           image_.raw.begin() + ModeBlockOffset(4),
                           image_.raw.begin() + ModeBlockOffset(block)))
        << block;
  }
  EXPECT_EQ(Raw(ModeBlockOffset(17)), 0xFF);  // not written
  CodeplugImage decoded;
  decoded.raw = image_.raw;
  ASSERT_EQ(DecodeCodeplug(decoded).code, 0);
  EXPECT_EQ(decoded.personality.decoded_modes, 16);
  // The image stores 16, not the 3 modes that were defined, so the decode cannot tell the repeated
  // modes from real ones.
  EXPECT_EQ(decoded.personality.defined_modes, 16);
  EXPECT_EQ(decoded.personality.mode(16), decoded.personality.mode(3));
}

TEST_F(CodecTest, MoreDefinedModesThanSlotsGetOneBlockEach) {
  Make(145, 40);  // one mode slot
  // The count byte takes the larger number: 40 defined modes against one slot.
  EXPECT_EQ(Raw(0x025), 40);
  EXPECT_TRUE(ModeBlockChecksumOk(image_.raw, 40));
  EXPECT_EQ(Raw(ModeBlockOffset(41)), 0xFF);
}

TEST_F(CodecTest, HeaderLayout) {
  Make(61, 8, SignallingType::kDtmf);
  EXPECT_TRUE(std::equal(kImageMarker.begin(), kImageMarker.end(), image_.raw.begin()));
  // The marker stands at the head of both areas, the radio's at 0x000 and the personality's at
  // 0x200.
  EXPECT_TRUE(std::equal(kImageMarker.begin(), kImageMarker.end(), image_.raw.begin() + 0x200));
  EXPECT_EQ(Raw(0x012), 0x00);
  EXPECT_EQ(Raw(0x023), 0xFF);
  EXPECT_EQ(ReadWord(image_.raw, 0x026), 0x7E68);  // scan available
  EXPECT_EQ(ReadWord(image_.raw, 0x028), 0xE000);
  EXPECT_EQ(Raw(0x02C), 61);
  EXPECT_EQ(Raw(0x03B), 0x49);
  EXPECT_EQ(Raw(0x0C7), 0x2C);
  EXPECT_EQ(Raw(0x1FD), 0x01);
  EXPECT_EQ(Raw(0x868), 0x10);
  // A range that includes its own checksum byte gives 0: here 0x2F bytes, the 0x2E covered ones
  // and the checksum at 0x02E.
  EXPECT_EQ(ImageChecksum(image_.raw, 0x000, 0x2F), 0);
  EXPECT_EQ(ImageChecksum(image_.raw, 0x03B, 0x45), 0);
  EXPECT_EQ(ImageChecksum(image_.raw, 0x080, 0x0D), 0);
  EXPECT_EQ(ImageChecksum(image_.raw, 0x08D, 0xFE), 0);
  EXPECT_EQ(ImageChecksum(image_.raw, 0x200, 0x38), 0);
  EXPECT_EQ(Raw(0x9FF), 0xFF);
  Make(21, 16);
  EXPECT_EQ(ReadWord(image_.raw, 0x026), 0xE000);  // no scan on codes below 40
}

TEST_F(CodecTest, AHeaderByteChangedWithoutItsChecksumIsReportedAndStillLoads) {
  Make(61, 8);
  // All four offsets lie in the range the header checksum covers, and a flipped low bit in them
  // brings no finding but 43.
  for (int offset : {0x013, 0x01D, 0x023, 0x02D}) {
    CodeplugImage changed;
    changed.raw = image_.raw;
    changed.raw[static_cast<std::size_t>(offset)] ^= 0x01;
    const DecodeResult result = DecodeCodeplug(changed);
    EXPECT_EQ(result.code, 0) << offset;
    EXPECT_EQ(result.findings, (std::vector<DecodeFinding>{{Kind::kErrorMessage, 43}})) << offset;
    EXPECT_EQ(changed.personality.decoded_modes, 8) << offset;
  }
}

TEST_F(CodecTest, AModeBlockChecksumOffByOneNamesThatMode) {
  Make(145, 12);
  // The last byte of the 16-byte block is its checksum, so the mode's data is intact and must
  // still decode as it was.
  Raw(ModeBlockOffset(7) + 15) += 1;
  CodeplugImage decoded;
  decoded.raw = image_.raw;
  const DecodeResult result = DecodeCodeplug(decoded);
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.findings, (std::vector<DecodeFinding>{{Kind::kModeChecksum, 7}}));
  EXPECT_EQ(ModeChecksumLine(7), "07");
  EXPECT_EQ(decoded.personality.mode(7), image_.personality.mode(7));
  EXPECT_EQ(decoded.personality.mode(8), image_.personality.mode(8));
}

// An image made elsewhere may hold a tone of 1000 Hz or more, which four digits of tenths cannot
// hold: it decodes to five digits, is reported, and encodes as carrier squelch.
TEST_F(CodecTest, AToneOf1000HzOrMoreIsAFindingAndEncodesAsCarrierSquelch) {
  // The tones are first encoded as a valid 100.0 Hz, written 1000 in tenths, since the encoder
  // would not write a higher tone. The raw words are then replaced by hand.
  Make(145, 4);
  image_.personality.mode(3).receive_squelch = SquelchType::kTq;
  image_.personality.mode(3).receive_code = "1000";
  image_.personality.mode(3).transmit_squelch = SquelchType::kTq;
  image_.personality.mode(3).transmit_code = "1000";
  BlankRawImage(image_.raw);
  ASSERT_EQ(EncodeCodeplug(image_), 0);
  const int at = ModeBlockOffset(3);
  WriteWord(image_.raw, at + 4, 463);  // 486,000 / 463: 1049.7 Hz received
  WriteWord(image_.raw, at + 6, 121);  // 243,000 / 121: 2008.3 Hz sent
  // Without a new block checksum, a checksum finding for mode 3 would join the two tone findings.
  Raw(at + 15) = ImageChecksum(image_.raw, at, 15);

  CodeplugImage decoded;
  decoded.raw = image_.raw;
  const DecodeResult result = DecodeCodeplug(decoded);
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.findings, (std::vector<DecodeFinding>{{Kind::kReceiveToneTooHigh, 3},
                                                         {Kind::kTransmitToneTooHigh, 3}}));
  EXPECT_EQ(decoded.personality.mode(3).receive_code, "10497");
  EXPECT_EQ(ToneFindingLines(result.findings[0])[0], "Mode 03 Rx Tone Of 1000 Hz Or More;");
  EXPECT_EQ(ToneFindingLines(result.findings[1])[0], "Mode 03 Tx Tone Of 1000 Hz Or More;");
  EXPECT_EQ(ToneFindingLines(result.findings[1])[1], "Programmed As Carrier Squelch.");

  // Blanked again so that the zeros checked below must come from this encode.
  BlankRawImage(decoded.raw);
  ASSERT_EQ(EncodeCodeplug(decoded), 0);
  EXPECT_EQ(ReadWord(decoded.raw, at + 4), 0);
  EXPECT_EQ(ReadWord(decoded.raw, at + 6), 0);
  EXPECT_EQ(decoded.raw[static_cast<std::size_t>(at + 8)] & 0x0F, 0);  // no tone or code bits
}

TEST_F(CodecTest, FindingsComeInTheirOrder) {
  Make(145, 2);
  Raw(0x205) = 'x';    // personality marker: 40
  Raw(0x000) = 'x';    // radio marker: 41
  Raw(0x020) ^= 0x03;  // model class bits: 42
  Raw(0x03B) = 0x4C;   // band byte: 44 (and 43 stays fixed below)
  Raw(0x085) = 0x00;   // band constants: 45
  Raw(ModeBlockOffset(2) + 15) ^= 0x80;
  // Only the changes at 0x000 and 0x020 lie under the header checksum; with it put right, 43 stays
  // out of the list.
  FixHeaderChecksum();
  CodeplugImage decoded;
  decoded.raw = image_.raw;
  const DecodeResult result = DecodeCodeplug(decoded);
  EXPECT_EQ(result.code, 0);
  // The order is the decoder's, not that of the changes above: the radio area comes first, then
  // the personality marker, then the mode blocks.
  const std::vector<DecodeFinding> expected = {{Kind::kErrorMessage, 41}, {Kind::kErrorMessage, 42},
                                               {Kind::kErrorMessage, 44}, {Kind::kErrorMessage, 45},
                                               {Kind::kErrorMessage, 40}, {Kind::kModeChecksum, 2}};
  EXPECT_EQ(result.findings, expected);
  EXPECT_EQ(decoded.radio_wide.model_class, 2);  // the model decides
}

// A failed decode leaves the codeplug in memory as it was.
TEST_F(CodecTest, FailedDecodesKeepTheCodeplug) {
  struct Case {
    int offset;
    std::uint8_t value;
    int result;
  };
  // Two model codes that are not known, then mode counts outside 1 to 99: 0 and 100 lie just
  // beyond the ends.
  const Case cases[] = {{0x02C, 0x0A, kUnknownModelCode},
                        {0x02C, 0xFF, kUnknownModelCode},
                        {0x025, 0, kErrorInRadioCodePlug},
                        {0x025, 100, kErrorInRadioCodePlug},
                        {0x025, 0xFF, kErrorInRadioCodePlug}};
  Make(145, 5, SignallingType::kPulseCode);
  const CodeplugImage loaded = image_;
  for (const Case& c : cases) {
    // Starts each case from the intact codeplug, so that one changed byte does not carry over to
    // the next.
    image_ = loaded;
    Raw(c.offset) = c.value;
    EXPECT_EQ(DecodeCodeplug(image_).code, c.result) << c.offset;
    EXPECT_EQ(image_.personality, loaded.personality);
    EXPECT_EQ(image_.radio_wide, loaded.radio_wide);
    EXPECT_EQ(image_.signalling_type, loaded.signalling_type);
  }
}

TEST_F(CodecTest, ModelOutsideTheTableGives21AndNoPersonalityArea) {
  Make(61, 8);
  image_.personality.model_number = "V58QRN5PB4_W";
  // The range code no longer goes with the model number, so no model code is found and 0x02C gets
  // 0x00.
  image_.radio_wide.range_code = 6;
  BlankRawImage(image_.raw);
  EXPECT_EQ(EncodeCodeplug(image_), kRadioNotSupported);
  EXPECT_EQ(Raw(0x02C), 0x00);
  // The radio area is written first and in full; the encode stops before the first byte of the
  // personality area.
  EXPECT_EQ(Raw(0x200), 0xFF);
  EXPECT_EQ(Raw(0x1FD), 0x01);  // the radio area is complete
}

TEST_F(CodecTest, UnknownMtqSquelchStopsBeforeThePersonalityArea) {
  Make(145, 2);
  // A cast value that is not a squelch type the encoder takes.
  image_.personality.mtq(3).transmit_squelch = static_cast<SquelchType>(0);
  BlankRawImage(image_.raw);
  EXPECT_EQ(EncodeCodeplug(image_), kBadTransmitSquelch);
  EXPECT_EQ(Raw(0x200), 0xFF);
  // The transmit side is put right first, or the encode would stop there again and not reach the
  // bad receive squelch.
  image_.personality.mtq(3).transmit_squelch = SquelchType::kCarrier;
  image_.personality.mtq(5).receive_squelch = static_cast<SquelchType>(7);
  EXPECT_EQ(EncodeCodeplug(image_), kBadReceiveSquelch);
}

TEST_F(CodecTest, NoDefinedModesIsRefused) {
  Make(145, 2);
  image_.personality.defined_modes = 0;
  BlankRawImage(image_.raw);
  // With no mode defined there is no last block to repeat into the remaining slots.
  EXPECT_EQ(EncodeCodeplug(image_), kErrorInRadioCodePlug);
  EXPECT_EQ(Raw(0x200), 0xFF);
}

TEST_F(CodecTest, WritingStopsAtTheFirstBadBlock) {
  Make(145, 5);
  image_.personality.mode(3).receive_frequency = 451651.0f;
  BlankRawImage(image_.raw);
  EXPECT_EQ(EncodeCodeplug(image_), kBadFrequency);
  // The bad block itself is written with a valid checksum before the encode stops; block 4 and the
  // byte at 0x868 after the blocks stay blank.
  EXPECT_TRUE(ModeBlockChecksumOk(image_.raw, 3));
  EXPECT_EQ(Raw(ModeBlockOffset(4)), 0xFF);
  EXPECT_EQ(Raw(0x868), 0xFF);
}

TEST_F(CodecTest, NoSignallingWritesFFIntoTheBlockAndEveryMode) {
  Make(145, 4, SignallingType::kNone);
  // The range ends with the type byte at 0x0C7; 0x0C8 is checked apart because it holds 0x00 even
  // without signalling.
  for (int offset = 0x0B5; offset <= 0x0C7; ++offset) EXPECT_EQ(Raw(offset), 0xFF) << offset;
  EXPECT_EQ(Raw(0x0C8), 0x00);
  for (int mode = 1; mode <= 4; ++mode) EXPECT_EQ(Raw(ModeBlockOffset(mode) + 12), 0xFF);
}

TEST_F(CodecTest, SignallingTypeFromTheTypeByte) {
  struct Case {
    std::uint8_t type_byte;
    bool pulse_code_bit;
    SignallingType type;
  };
  // The type byte and the pulse code bit decide together: 0x2D is pulse code with the bit set and
  // no signalling without it, while 0x2E needs no bit.
  const Case cases[] = {
      {0x2E, false, SignallingType::kPulseCode},  {0x2C, false, SignallingType::kDtmf},
      {0x2A, false, SignallingType::kSingleTone}, {0x2B, false, SignallingType::kPageTone},
      {0x2D, true, SignallingType::kPulseCode},   {0x00, true, SignallingType::kPulseCode},
      {0xFF, true, SignallingType::kPulseCode},   {0x2D, false, SignallingType::kNone},
      {0xFF, false, SignallingType::kNone}};
  Make(145, 2, SignallingType::kDtmf);
  for (const Case& c : cases) {
    CodeplugImage decoded;
    decoded.raw = image_.raw;
    decoded.raw[0x0C7] = c.type_byte;
    // Replaces only the top bit of 0x021 and keeps the other seven. The header checksum is left
    // stale, which adds a finding but keeps the code at 0.
    decoded.raw[0x021] =
        static_cast<std::uint8_t>((decoded.raw[0x021] & 0x7F) | (c.pulse_code_bit ? 0x80 : 0));
    ASSERT_EQ(DecodeCodeplug(decoded).code, 0);
    EXPECT_EQ(decoded.signalling_type, c.type) << int{c.type_byte};
  }
}

TEST_F(CodecTest, ToneSystemsNotDecodedHoldTheirDefaults) {
  Make(145, 2, SignallingType::kPageTone);
  CodeplugImage decoded;
  decoded.raw = image_.raw;
  ASSERT_EQ(DecodeCodeplug(decoded).code, 0);
  SingleToneSettings defaults;
  ApplySingleToneDefaults(defaults);
  // Only the page tone settings were in the image; the other systems must hold defaults and not
  // whatever the shared bytes would decode to.
  EXPECT_EQ(decoded.radio_wide.single_tone, defaults);
  EXPECT_EQ(decoded.radio_wide.page_tone, image_.radio_wide.page_tone);
  EXPECT_EQ(decoded.radio_wide.dtmf, DtmfSettings{});
}

TEST_F(CodecTest, RebuildPutsInTheDefaultAlignmentAndIsCleared) {
  Make(61, 8);
  image_.radio_wide.rebuild_flag = 1;
  BlankRawImage(image_.raw);
  ASSERT_EQ(EncodeCodeplug(image_), 0);
  // The encode clears the flag in the codeplug it was given, so the next encode does not put the
  // defaults in again.
  EXPECT_EQ(image_.radio_wide.rebuild_flag, 0);
  EXPECT_EQ(Raw(0x03C), 0x88);
  EXPECT_EQ(Raw(0x05D), 0x66);
  EXPECT_EQ(ReadWord(image_.raw, 0x084), 0x027A);
  EXPECT_EQ(ReadWord(image_.raw, 0x086), 0x01FB);
  // The checksum is worked out after the defaults are in, so it covers the new values.
  EXPECT_EQ(ImageChecksum(image_.raw, 0x03B, 0x45), 0);
}

TEST_F(CodecTest, ModelVariantFlagGivesTheXModelNumber) {
  Make(41, 8);
  image_.personality.model_number = "X24QRN5PB4_W";
  image_.radio_wide.model_variant = 1;
  BlankRawImage(image_.raw);
  ASSERT_EQ(EncodeCodeplug(image_), 0);
  EXPECT_EQ(Raw(0x02C), 41);
  // The model code stays 41; the top bit of 0x022 alone carries the variant, and the decode turns
  // it back into the X number.
  EXPECT_EQ(Raw(0x022) & 0x80, 0x80);
  CodeplugImage decoded;
  decoded.raw = image_.raw;
  ASSERT_EQ(DecodeCodeplug(decoded).code, 0);
  EXPECT_EQ(decoded.personality.model_number, "X24QRN5PB4_W");
}

}  // namespace
}  // namespace zn::codeplug
