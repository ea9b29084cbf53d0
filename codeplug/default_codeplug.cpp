/*
 * Builds the records of a new codeplug from a model number, range and serial number. The range
 * gives the frequency of the two modes, and range and model together give the model code, from
 * which the radio-wide defaults are taken. The rebuild flag is left set, so that the following
 * EncodeCodeplug fills in the default alignment. A failure can leave the records partly filled, so
 * they are usable only after a result of 0.
 */
#include "codeplug/default_codeplug.h"

#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {
namespace {

bool IsDigitOrCapital(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// The range whose limits hold the frequency; the chosen range first, so a frequency on the border
// of two ranges comes back with the one the user chose.
RangeCode RangeHolding(float khz, RangeCode chosen) {
  // Limits are in tenths of a MHz and the frequency in kHz, hence the factor 100: a limit of 225
  // is 22500 kHz. A range whose high limit is 0 holds nothing.
  const auto holds = [khz](RangeCode range) {
    const RangeLimits limits = RangeLimitsOf(range);
    return limits.high > 0 && khz >= limits.low * 100.0f && khz <= limits.high * 100.0f;
  };
  if (holds(chosen)) return chosen;
  for (RangeCode range = 1; range <= 10; ++range) {
    if (holds(range)) return range;
  }
  return 0;
}

void SetDefaultModes(PersonalityRecord& p, float receive_khz) {
  p.defined_modes = p.decoded_modes = 2;
  for (int i = 1; i <= 2; ++i) {
    ModeRecord& mode = p.mode(i);
    mode.receive_frequency = receive_khz;
    // 0.0 means no frequency, so both modes only receive.
    mode.transmit_frequency = 0.0f;
    mode.receive_squelch = SquelchType::kCarrier;
    mode.transmit_squelch = SquelchType::kCarrier;
  }
  for (MtqEntry& entry : p.mtq_entries) {
    entry.receive_squelch = SquelchType::kCarrier;
    entry.transmit_squelch = SquelchType::kCarrier;
  }
  p.mtq_entry_count = kMtqEntryCount;
}

void SetRadioWideDefaults(RadioWideRecord& r, int code) {
  const ModelTraits traits = ModelTraitsOf(code);
  r.model_class = static_cast<std::uint8_t>(traits.model_class);
  r.mode_slots = static_cast<std::uint16_t>(traits.mode_slots);
  r.mode_limit = static_cast<std::uint16_t>(traits.mode_limit);
  r.scan_available = traits.scan_available ? 1 : 0;
  r.non_priority_modes = traits.priority_defaults ? 1 : 0;
  r.priority_mode = traits.priority_defaults ? 1 : 0;
  // Makes the encoder use the default alignment and give each mode block the scan flag of the
  // model instead of the mode's own.
  r.rebuild_flag = 1;
  r.home_mode = 0;
  r.time_out_timer = 60;
  r.horn_duration = 3;
  r.lights_duration = 15;
  r.audible_tones = 1;
  r.carrier_squelch_scan = 1;
}

}  // namespace

// "77612AB345" passes; small letters and any other length are refused.
bool IsValidSerialNumber(std::string_view serial_number) {
  if (serial_number.size() != 10 || serial_number.substr(0, 3) != "776") return false;
  for (char c : serial_number.substr(3)) {
    if (!IsDigitOrCapital(c)) return false;
  }
  return true;
}

RadioErrorCode BuildDefaultCodeplug(CodeplugImage& image, std::string_view model_number,
                                    RangeCode range_code, std::string_view serial_number) {
  BlankRawImage(image.raw);
  // Checked before the records are reset: on this failure they keep their old contents, although
  // the raw image is already blank.
  if (!FindModelCode(model_number, range_code)) return kNoModelCodeForRange;
  image.personality = PersonalityRecord{};
  image.radio_wide = RadioWideRecord{};
  image.signalling_type = SignallingType::kNone;
  PersonalityRecord& p = image.personality;
  RadioWideRecord& r = image.radio_wide;
  p.model_number = std::string(model_number);
  p.serial_number = std::string(serial_number);
  const float lowest_khz = static_cast<float>(RangeLimitsOf(range_code).low) * 100.0f;
  SetDefaultModes(p, lowest_khz);
  r.model_variant = !model_number.empty() && model_number[0] == 'X' ? 1 : 0;
  r.range_code = RangeHolding(lowest_khz, range_code);
  if (r.range_code == 0) return kNoRangeForFrequency;
  // Looked up again because the range found for the frequency need not be the one asked for.
  const std::optional<std::uint8_t> code = FindModelCode(model_number, r.range_code);
  if (!code) return kNoModelCodeForRange;
  SetRadioWideDefaults(r, *code);
  return kNoRadioError;
}

}  // namespace zn::codeplug
