/*
 * Checks how the radio-wide options are packed into the raw image and read back, at fixed byte
 * addresses. The tests encode a record, compare masked bits or whole bytes, and in places decode
 * into a fresh record to see that the values return.
 */
#include "codeplug/radio_wide_options.h"

#include <gtest/gtest.h>

namespace zn::codeplug {
namespace {

// GoogleTest makes a new fixture for each test, so raw starts as zeros; within a test, later
// encodes write over earlier ones.
struct OptionsTest : ::testing::Test {
  RawImage raw{};
  RadioWideRecord r;
};

TEST_F(OptionsTest, AudibleTonesEnabledClearsBitThree) {
  r.audible_tones = 1;
  EncodeRadioAreaOptions(r, SignallingType::kNone, raw);
  EXPECT_EQ(raw[0x021] & 0x08, 0);
  r.audible_tones = 0;
  EncodeRadioAreaOptions(r, SignallingType::kNone, raw);
  EXPECT_EQ(raw[0x021] & 0x08, 0x08);
}

TEST_F(OptionsTest, UnmutingTypeBits) {
  struct Case {
    std::uint8_t type;
    std::uint8_t bits;
  };
  for (const Case& c : {Case{0, 0x00}, Case{1, 0x20}, Case{2, 0x30}}) {
    r.unmuting_type = c.type;
    EncodeRadioAreaOptions(r, SignallingType::kNone, raw);
    EXPECT_EQ(raw[0x021] & 0x30, c.bits);
    RadioWideRecord back;
    DecodeRadioAreaOptions(raw, back);
    EXPECT_EQ(back.unmuting_type, c.type);
  }
  raw[0x021] = 0x10;  // 01 reads as Std/Std
  DecodeRadioAreaOptions(raw, r);
  EXPECT_EQ(r.unmuting_type, 0);
}

TEST_F(OptionsTest, PulseCodeBitsOnlyWithPulseCodeSignalling) {
  r.pulse_code_signaling = r.emergency_switch = r.mode_steering = 1;
  EncodeRadioAreaOptions(r, SignallingType::kDtmf, raw);
  EXPECT_EQ(raw[0x021] & 0x86, 0x00);
  // The record is the same, so the signalling type passed in alone decides whether the three flags
  // reach the byte.
  EncodeRadioAreaOptions(r, SignallingType::kPulseCode, raw);
  EXPECT_EQ(raw[0x021] & 0x86, 0x86);
}

TEST_F(OptionsTest, ScanAvailableBitOnlyForModelClassZero) {
  r.scan_available = 1;
  r.model_class = 0;
  EncodeRadioAreaOptions(r, SignallingType::kNone, raw);
  EXPECT_EQ(raw[0x020], 0x04);
  r.model_class = 2;
  EncodeRadioAreaOptions(r, SignallingType::kNone, raw);
  // The 0x04 from the encode above must be gone, though scan_available is still 1.
  EXPECT_EQ(raw[0x020], 0x02);
}

TEST_F(OptionsTest, EveryBitInItsPlace) {
  r.model_class = 1;
  r.talk_around = r.non_priority_modes = r.priority_mode = 1;
  r.hang_up_box_operation = r.priority_alert_tone = 1;
  r.priority_sample_rate = r.carrier_squelch_scan = 1;
  r.minimum_hole_size = r.fr_control_head = r.mtq = r.zone_mode_display = r.model_variant = 1;
  r.audible_tones = 1;
  r.time_out_timer = 300;  // only the low byte is stored
  EncodeRadioAreaOptions(r, SignallingType::kNone, raw);
  EXPECT_EQ(raw[0x01F], 300 & 0xFF);
  EXPECT_EQ(raw[0x020], 0xF9);
  EXPECT_EQ(raw[0x021], 0x41);
  EXPECT_EQ(raw[0x022], 0x8F);
  RadioWideRecord back;
  DecodeRadioAreaOptions(raw, back);
  // 300 & 0xFF is 44, so the expected record must hold 44 before the two can be equal.
  r.time_out_timer = 300 & 0xFF;
  EXPECT_EQ(back, r);
}

TEST_F(OptionsTest, PersonalityAreaBytes) {
  r.home_mode = 4;
  r.horn_duration = 3;
  r.lights_duration = 255;  // 85 minutes
  r.rx_hangtime = 1;
  r.tx_hangtime = 255;
  EncodePersonalityOptions(r, raw);
  EXPECT_EQ(raw[0x213], 4);
  EXPECT_EQ(raw[0x214], 3);
  EXPECT_EQ(raw[0x215], 255);
  EXPECT_EQ(raw[0x216], 1);
  EXPECT_EQ(raw[0x217], 255);
  RadioWideRecord back;
  DecodePersonalityOptions(raw, back);
  // Compares the whole record, so fields outside these bytes must stay at their defaults in both.
  EXPECT_EQ(back, r);
}

}  // namespace
}  // namespace zn::codeplug
