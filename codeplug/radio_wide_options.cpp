/*
 * Converts between fields of the radio-wide record and nine option bytes of the raw image, with
 * one encode and decode pair for each of the two areas. The encoders build each byte whole from
 * the record instead of merging into what the image held, so a bit without a field becomes 0. The
 * decoders fill a record the caller supplies and leave its other fields alone. The two directions
 * share their bit numbers by hand, so a change to one needs the same change in the other.
 */
#include "codeplug/radio_wide_options.h"

namespace zn::codeplug {
namespace {

std::uint8_t Bit(unsigned flag, int bit) {
  return static_cast<std::uint8_t>(flag ? 1u << bit : 0u);
}

std::uint8_t FlagAt(std::uint8_t byte, int bit) {
  return (byte >> bit) & 1;
}

// Types 1 and 2 both set bit 5, and type 2 adds bit 4. Other values are stored as 0x00, the
// Std/Std pattern.
std::uint8_t UnmutingBits(std::uint8_t unmuting_type) {
  if (unmuting_type == 1) return 0x20;
  if (unmuting_type == 2) return 0x30;
  return 0x00;
}

std::uint8_t UnmutingTypeOf(std::uint8_t byte) {
  switch (byte & 0x30) {
    case 0x20:
      return 1;
    case 0x30:
      return 2;
    default:
      return 0;  // 01 reads as Std/Std
  }
}

}  // namespace

void EncodeRadioAreaOptions(const RadioWideRecord& r, SignallingType signalling_type,
                            RawImage& raw) {
  const bool pulse_code = signalling_type == SignallingType::kPulseCode;
  // One byte is stored, so the timer must stay within 0 to 255: 300 would be written as 44.
  raw[0x01F] = static_cast<std::uint8_t>(r.time_out_timer & 0xFF);
  // The scan bit depends on the model class: a record of class 1 or 2 with scan_available set is
  // written with bit 2 clear, and decodes as not available.
  raw[0x020] = static_cast<std::uint8_t>(
      (r.model_class & 0x03) | Bit(r.model_class == 0 && r.scan_available, 2) |
      Bit(r.talk_around, 3) | Bit(r.non_priority_modes, 4) | Bit(r.priority_mode, 5) |
      Bit(r.hang_up_box_operation, 6) | Bit(r.priority_alert_tone, 7));
  // Bit 3 has reverse sense: it is set when audible_tones is 0, and the decoder flips it back.
  raw[0x021] = static_cast<std::uint8_t>(
      Bit(r.priority_sample_rate, 0) | Bit(pulse_code && r.mode_steering, 1) |
      Bit(pulse_code && r.emergency_switch, 2) | Bit(!r.audible_tones, 3) |
      UnmutingBits(r.unmuting_type) | Bit(r.carrier_squelch_scan, 6) |
      Bit(pulse_code && r.pulse_code_signaling, 7));
  raw[0x022] = static_cast<std::uint8_t>(Bit(r.minimum_hole_size, 0) | Bit(r.fr_control_head, 1) |
                                         Bit(r.mtq, 2) | Bit(r.zone_mode_display, 3) |
                                         Bit(r.model_variant, 7));
}

void DecodeRadioAreaOptions(const RawImage& raw, RadioWideRecord& r) {
  r.time_out_timer = raw[0x01F];
  const std::uint8_t byte1 = raw[0x020];
  r.model_class = byte1 & 0x03;
  r.scan_available = FlagAt(byte1, 2);
  r.talk_around = FlagAt(byte1, 3);
  r.non_priority_modes = FlagAt(byte1, 4);
  r.priority_mode = FlagAt(byte1, 5);
  r.hang_up_box_operation = FlagAt(byte1, 6);
  r.priority_alert_tone = FlagAt(byte1, 7);
  const std::uint8_t byte2 = raw[0x021];
  r.priority_sample_rate = FlagAt(byte2, 0);
  // The decoder is not given the signalling type, so these bits and bit 7 are taken as stored.
  r.mode_steering = FlagAt(byte2, 1);
  r.emergency_switch = FlagAt(byte2, 2);
  r.audible_tones = FlagAt(byte2, 3) ? 0 : 1;
  r.unmuting_type = UnmutingTypeOf(byte2);
  r.carrier_squelch_scan = FlagAt(byte2, 6);
  r.pulse_code_signaling = FlagAt(byte2, 7);
  const std::uint8_t byte3 = raw[0x022];
  r.minimum_hole_size = FlagAt(byte3, 0);
  r.fr_control_head = FlagAt(byte3, 1);
  r.mtq = FlagAt(byte3, 2);
  r.zone_mode_display = FlagAt(byte3, 3);
  r.model_variant = FlagAt(byte3, 7);
}

void EncodePersonalityOptions(const RadioWideRecord& r, RawImage& raw) {
  raw[0x213] = static_cast<std::uint8_t>(r.home_mode & 0xFF);
  raw[0x214] = static_cast<std::uint8_t>(r.horn_duration & 0xFF);
  raw[0x215] = static_cast<std::uint8_t>(r.lights_duration & 0xFF);
  raw[0x216] = static_cast<std::uint8_t>(r.rx_hangtime & 0xFF);
  raw[0x217] = static_cast<std::uint8_t>(r.tx_hangtime & 0xFF);
}

void DecodePersonalityOptions(const RawImage& raw, RadioWideRecord& r) {
  r.home_mode = raw[0x213];
  r.horn_duration = raw[0x214];
  r.lights_duration = raw[0x215];
  r.rx_hangtime = raw[0x216];
  r.tx_hangtime = raw[0x217];
}

}  // namespace zn::codeplug
