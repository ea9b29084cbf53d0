// DTMF signalling: its settings, their defaults, and its signalling block.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "codeplug/signalling.h"

namespace zn::codeplug {

// DtmfDigitCode: 0 "D", 1-9 the digits, 10 "0", 11 "*", 12 "#", 13 "A", 14 "B", 15 "C";
// 16 a blank, used by the editor only and never stored.
inline constexpr std::uint16_t kDtmfBlankCode = 16;
char DtmfCharacter(std::uint16_t code);  // " " for 16 and anything above 15

struct DtmfSettings {
  std::uint8_t telephone_interconnect = 0;
  std::uint8_t call_alert = 0;
  std::uint8_t sel_call = 0;
  std::uint8_t unmute_condition = 0;  // 0 " TQ Or ID", 1 "TQ And ID"
  std::uint8_t wrong_digit_lockout = 0;
  std::uint8_t extra_digit_lockout = 0;
  std::uint8_t smart_tone = 0;
  std::uint8_t wild_card = 0;
  std::array<std::uint16_t, 8> individual_id{};  // DtmfDigitCodes, first character first
  std::array<std::uint16_t, 8> group_id{};
  std::uint16_t group_id_length = 0;       // 0 to 8
  std::uint16_t individual_id_length = 0;  // 0 to 8
  std::uint16_t fade_resistance = 0;       // 0 to 15
  std::uint16_t wild_card_digit = 0;       // a DtmfDigitCode 0 to 15
  std::uint16_t interdigit_time = 0;       // 0 to 15, 0.25 s steps from 0.25 s
  std::uint16_t smart_tone_digit = 0;      // a DtmfDigitCode 0 to 15
  std::uint16_t ack_frequency = 0;         // 0 to 10: 500 Hz + 100 Hz x index
  std::uint16_t ack_tone_duration = 0;     // 0 to 7: 0 no ACK, n x 0.5 s
  std::uint8_t ack_channel_sense_off = 0;  // 1 = ACK CHANNEL SENSE disabled

  bool operator==(const DtmfSettings&) const = default;
};

SignallingBlock EncodeDtmfBlock(const DtmfSettings& settings);
DtmfSettings DecodeDtmfBlock(const SignallingBlock& block);

// Only when telephone interconnect, call alert and sel call are all 0. The individual ID comes
// from characters 7 to 10 of the serial number.
void ApplyDtmfDefaults(DtmfSettings& settings, std::string_view serial_number);

}  // namespace zn::codeplug
