// PULSE-CODE signalling: its settings, their defaults, and its signalling block.
#pragma once

#include <cstdint>
#include <string_view>

#include "codeplug/signalling.h"

namespace zn::codeplug {

struct RadioWideRecord;

struct PulseCodeSettings {
  std::uint16_t receive_holdoff_delay = 0;  // 0 to 15, n x 100 ms
  std::uint16_t system_delay = 0;           // 0 to 15, n x 100 ms
  std::uint16_t data_mode = 0;              // a mode number
  std::uint16_t unit_id = 0;                // 1 to 9999
  std::uint16_t fleet_id = 0;               // 0 to 9
  std::uint16_t group_id = 0;               // 0 to 99
  std::uint8_t ptt_id = 0;
  std::uint8_t unmute_condition = 0;  // 0 " TQ Or ID", 1 "TQ And ID"

  bool operator==(const PulseCodeSettings&) const = default;
};

SignallingBlock EncodePulseCodeBlock(const PulseCodeSettings& settings);
PulseCodeSettings DecodePulseCodeBlock(const SignallingBlock& block);

// Characters 7 to 10 of the serial number as four digits, "1".."9" counting their digit and any
// other character 0; 0 becomes 9999.
std::uint16_t DefaultUnitId(std::string_view serial_number);

// Only when PULSE CODE SIGNALING is clear and the unit, group and fleet IDs are all 0.
void ApplyPulseCodeDefaults(RadioWideRecord& radio_wide, std::string_view serial_number);

}  // namespace zn::codeplug
