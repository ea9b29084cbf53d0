/*
 * Fixes the byte layout of the pulse code, DTMF, page tone and single tone blocks, and the
 * defaults that fill their settings. Most cases fill a settings struct, compare the encoded block
 * with literal bytes and decode it back to an equal struct, so a layout change has to be made in
 * encoder and decoder alike. The last byte of the expected blocks differs by system: 0x2E, 0x2C,
 * 0x2B and 0x2A.
 */
#include <gtest/gtest.h>

#include "codeplug/dtmf.h"
#include "codeplug/pulse_code.h"
#include "codeplug/radio_wide_record.h"
#include "codeplug/tone_signalling.h"

namespace zn::codeplug {
namespace {

// Ids are stored as decimal digits, one per nibble: unit 305 gives 0x03 0x05 and group 42 gives
// 0x42. Byte 0 packs the receive holdoff delay 3 above the system delay 5, and fleet 7 shares byte
// 8 with a high nibble of E.
TEST(PulseCodeBlockTest, Bytes) {
  PulseCodeSettings s;
  s.receive_holdoff_delay = 3;
  s.system_delay = 5;
  s.data_mode = 12;
  s.unit_id = 305;
  s.fleet_id = 7;
  s.group_id = 42;
  s.ptt_id = 1;
  s.unmute_condition = 1;
  const SignallingBlock block = EncodePulseCodeBlock(s);
  const SignallingBlock expected = {0x35, 0x20, 0, 0,    12, 0, 0x03, 0x05, 0xE7, 0x42,
                                    0,    0,    0, 0x10, 0,  0, 0,    0,    0x2E};
  EXPECT_EQ(block, expected);
  EXPECT_EQ(DecodePulseCodeBlock(block), s);
  s.unit_id = 9999;
  EXPECT_EQ(EncodePulseCodeBlock(s)[6], 0x99);
  EXPECT_EQ(EncodePulseCodeBlock(s)[7], 0x99);
}

// Byte 8 has no E in its high nibble here, unlike the 0xE7 encoded above, so the decoder takes the
// group from it and the fleet from byte 9.
TEST(PulseCodeBlockTest, OlderBlockWithGroupInByteEight) {
  SignallingBlock block{};
  block[8] = 0x42;
  block[9] = 0x07;
  const PulseCodeSettings s = DecodePulseCodeBlock(block);
  EXPECT_EQ(s.group_id, 42);
  EXPECT_EQ(s.fleet_id, 7);
}

// The last four characters count, with a non-digit read as 0, so X1Y2 gives 0102. A result of 0 or
// a serial number that is too short gives 9999.
TEST(PulseCodeDefaultsTest, UnitIdFromTheSerialNumber) {
  EXPECT_EQ(DefaultUnitId("776ABC0305"), 305);
  EXPECT_EQ(DefaultUnitId("776ABC0000"), 9999);
  EXPECT_EQ(DefaultUnitId("776ABCX1Y2"), 102);
  EXPECT_EQ(DefaultUnitId("776"), 9999);
}

TEST(PulseCodeDefaultsTest, OnlyWhenEmpty) {
  RadioWideRecord r;
  ApplyPulseCodeDefaults(r, "776ABC0305");
  EXPECT_EQ(r.pulse_code_signaling, 1);
  EXPECT_EQ(r.pulse_code.unit_id, 305);
  EXPECT_EQ(r.pulse_code.group_id, 1);
  EXPECT_EQ(r.pulse_code.fleet_id, 1);
  EXPECT_EQ(r.pulse_code.system_delay, 5);
  EXPECT_EQ(r.pulse_code.data_mode, 1);
  EXPECT_EQ(r.pulse_code.ptt_id, 1);
  // One setting that is already filled in, here the fleet id, keeps all the defaults out: the
  // signaling flag and the unit id stay 0 too.
  RadioWideRecord set;
  set.pulse_code.fleet_id = 3;
  ApplyPulseCodeDefaults(set, "776ABC0305");
  EXPECT_EQ(set.pulse_code_signaling, 0);
  EXPECT_EQ(set.pulse_code.unit_id, 0);
}

// Byte i holds digit i of the group id in its high nibble and of the individual id in its low one,
// so 5 and 1 give 0x51. Byte 8 packs the lengths the same way, 2 and 4 giving 0x24.
TEST(DtmfBlockTest, IdsAndLengths) {
  DtmfSettings s;
  s.individual_id = {1, 2, 3, 4, 0, 0, 0, 0};
  s.group_id = {5, 6, 0, 0, 0, 0, 0, 0};
  s.individual_id_length = 4;
  s.group_id_length = 2;
  s.ack_channel_sense_off = 1;
  s.sel_call = 1;
  s.unmute_condition = 1;
  const SignallingBlock block = EncodeDtmfBlock(s);
  const SignallingBlock expected = {0x51, 0x62, 0x03, 0x04, 0, 0, 0, 0, 0x24, 0,
                                    0,    0,    0x01, 0x30, 0, 0, 0, 0, 0x2C};
  EXPECT_EQ(block, expected);
  EXPECT_EQ(DecodeDtmfBlock(block), s);
}

TEST(DtmfBlockTest, BlankCodeCannotSpillIntoTheGroupNibble) {
  DtmfSettings s;
  s.individual_id[0] = kDtmfBlankCode;
  s.group_id[0] = 5;
  EXPECT_EQ(EncodeDtmfBlock(s)[0], 0x50);
}

TEST(DtmfDefaultsTest, FromTheSerialNumber) {
  DtmfSettings s;
  ApplyDtmfDefaults(s, "776ABC0305");
  // The digit 0 has code 10, because code 0 stands for D; the serial number's 0305 therefore
  // becomes 10, 3, 10, 5.
  const std::array<std::uint16_t, 8> individual = {10, 3, 10, 5, 0, 0, 0, 0};
  const std::array<std::uint16_t, 8> group = {10, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(s.individual_id, individual);
  EXPECT_EQ(s.individual_id_length, 4);
  EXPECT_EQ(s.group_id, group);
  EXPECT_EQ(s.group_id_length, 2);
  EXPECT_EQ(s.fade_resistance, 2);
  EXPECT_EQ(s.wild_card_digit, 12);
  EXPECT_EQ(s.interdigit_time, 7);
  EXPECT_EQ(s.smart_tone_digit, 11);
  EXPECT_EQ(s.ack_frequency, 4);
  EXPECT_EQ(s.ack_tone_duration, 4);
  DtmfSettings interconnect;
  interconnect.telephone_interconnect = 1;
  ApplyDtmfDefaults(interconnect, "776ABC0305");
  EXPECT_EQ(interconnect.group_id_length, 0);
  EXPECT_EQ(DtmfCharacter(0), 'D');
  EXPECT_EQ(DtmfCharacter(10), '0');
  EXPECT_EQ(DtmfCharacter(16), ' ');
}

// A word is 1944000 divided by the frequency: 1944000 / 288 is 6750.
TEST(PageToneTest, WordsOfTones) {
  EXPECT_EQ(PageToneWordOfHz(1000.0), 1944);
  EXPECT_EQ(PageToneWordOfHz(2470.0), 787);
  EXPECT_EQ(PageToneWordOfHz(288.0), 6750);
  EXPECT_NEAR(PageToneHzOfWord(5421), 358.6, 0.05);
  EXPECT_NEAR(PageToneHzOfWord(2152), 903.3, 0.05);
}

TEST(PageToneTest, BlockBytes) {
  PageToneSettings s;
  ApplyPageToneDefaults(s);
  s.channel_sense = 1;
  s.ack_pretime = 100;
  s.tone_acknowledge = 1;
  s.call_type = 1;
  const SignallingBlock block = EncodePageToneBlock(s);
  // The default tones are the words 5421 (0x152D) and 2152 (0x0868), high byte first. Byte 7 is
  // the pretime 100 (0x64) with the top bit set as a flag.
  const SignallingBlock expected = {0x15, 0x2D, 0x08, 0x68, 0, 0, 0, 0xE4, 0x44, 0x40,
                                    0,    0,    0,    0x40, 0, 0, 0, 0,    0x2B};
  EXPECT_EQ(block, expected);
  EXPECT_EQ(DecodePageToneBlock(block), s);
}

TEST(PageToneTest, SelCallOnlyWithBitSixAlone) {
  SignallingBlock block{};
  for (std::uint8_t byte : {0x60, 0x20, 0x00, 0x70}) {
    block[13] = byte;
    EXPECT_EQ(DecodePageToneBlock(block).call_type, 0) << int{byte};
  }
  // Bit 5 is clear in 0x50, unlike in 0x60 and 0x70; bit 4 is the unmute condition and does not
  // disturb the call type.
  block[13] = 0x50;
  EXPECT_EQ(DecodePageToneBlock(block).call_type, 1);
  EXPECT_EQ(DecodePageToneBlock(block).unmute_condition, 1);
}

TEST(SingleToneTest, DefaultsAndBlock) {
  SingleToneSettings s;
  ApplySingleToneDefaults(s);
  EXPECT_EQ(s.tones[0], 5);
  EXPECT_EQ(s.duration, 4);
  EXPECT_EQ(s.talk_inhibit_alert_tone, 1);
  s.tones[8] = 85;
  s.duration = 255;
  s.pretime = 16;
  s.tone_display = 1;
  const SignallingBlock block = EncodeSingleToneBlock(s);
  // The nine tones fill bytes 0 to 8, followed by duration and pretime. Byte 11 joins the tone
  // display flag with the talk inhibit alert the defaults switched on.
  const SignallingBlock expected = {5,  0,    0, 0, 0, 0, 0, 0, 85,  255,
                                    16, 0x03, 0, 0, 0, 0, 0, 0, 0x2A};
  EXPECT_EQ(block, expected);
  EXPECT_EQ(DecodeSingleToneBlock(block), s);
}

}  // namespace
}  // namespace zn::codeplug
