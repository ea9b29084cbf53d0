/*
 * Converts PULSE-CODE settings to and from their signalling block and fills in defaults for a
 * radio that has none. Encoding writes one layout, while decoding accepts two and tells them apart
 * by the high half of byte 8. The default unit ID comes from the serial number.
 */
#include "codeplug/pulse_code.h"

#include "codeplug/radio_wide_record.h"

namespace zn::codeplug {
namespace {

// A missing position or a character that is not a digit counts as 0.
int SerialDigit(std::string_view serial, std::size_t position) {
  if (position > serial.size()) return 0;
  const char c = serial[position - 1];
  return c >= '1' && c <= '9' ? c - '0' : 0;
}

}  // namespace

SignallingBlock EncodePulseCodeBlock(const PulseCodeSettings& settings) {
  SignallingBlock block{};
  block[0] = static_cast<std::uint8_t>((settings.receive_holdoff_delay & 0x0F) << 4 |
                                       (settings.system_delay & 0x0F));
  block[1] = settings.ptt_id ? 0x20 : 0x00;
  block[4] = static_cast<std::uint8_t>(settings.data_mode & 0xFF);
  // The unit ID is split into two digit pairs, so 1234 stores 12 here and 34 in byte 7. Digits
  // above the lowest four are dropped.
  block[6] = Bcd(settings.unit_id / 100 % 100);
  block[7] = Bcd(settings.unit_id % 100);
  // The high half 0xE marks this layout for the decoder; only the low four bits of the fleet ID
  // fit beside it.
  block[8] = static_cast<std::uint8_t>(0xE0 + (settings.fleet_id & 0x0F));
  block[9] = Bcd(settings.group_id % 100);
  block[13] = settings.unmute_condition == 1 ? 0x10 : 0x00;
  block[18] = kPulseCodeTypeByte;
  return block;
}

PulseCodeSettings DecodePulseCodeBlock(const SignallingBlock& block) {
  PulseCodeSettings settings;
  settings.receive_holdoff_delay = block[0] >> 4;
  settings.system_delay = block[0] & 0x0F;
  settings.data_mode = block[4];
  settings.unit_id = static_cast<std::uint16_t>(FromBcd(block[6]) * 100 + FromBcd(block[7]));
  // Older blocks hold the group ID in byte 8 and the fleet ID in byte 9.
  if ((block[8] >> 4) == 0xE) {
    settings.fleet_id = block[8] & 0x0F;
    settings.group_id = static_cast<std::uint16_t>(FromBcd(block[9]));
  } else {
    // A decimal digit is at most 9, so a group ID stored as BCD in byte 8 cannot look like the 0xE
    // marker.
    settings.fleet_id = static_cast<std::uint16_t>(FromBcd(block[9]));
    settings.group_id = static_cast<std::uint16_t>(FromBcd(block[8]));
  }
  settings.ptt_id = (block[1] >> 5) & 1;
  settings.unmute_condition = (block[13] >> 4) & 1;
  return settings;
}

std::uint16_t DefaultUnitId(std::string_view serial_number) {
  int unit_id = 0;
  for (std::size_t position = 7; position <= 10; ++position) {
    unit_id = unit_id * 10 + SerialDigit(serial_number, position);
  }
  // Serial characters 7 to 10 reading 0427 give 427. Four zeros give 9999, so the result is never
  // 0.
  return static_cast<std::uint16_t>(unit_id == 0 ? 9999 : unit_id);
}

void ApplyPulseCodeDefaults(RadioWideRecord& radio_wide, std::string_view serial_number) {
  PulseCodeSettings& settings = radio_wide.pulse_code;
  // Any sign of earlier setup stops the defaults. Since they switch signalling on, a second call
  // changes nothing while it stays on.
  if (radio_wide.pulse_code_signaling != 0 || settings.unit_id != 0 || settings.group_id != 0 ||
      settings.fleet_id != 0) {
    return;
  }
  radio_wide.pulse_code_signaling = 1;
  radio_wide.emergency_switch = 0;
  radio_wide.mode_steering = 0;
  settings.group_id = 1;
  settings.fleet_id = 1;
  settings.system_delay = 5;
  settings.receive_holdoff_delay = 0;
  settings.data_mode = 1;
  settings.ptt_id = 1;
  settings.unit_id = DefaultUnitId(serial_number);
}

}  // namespace zn::codeplug
