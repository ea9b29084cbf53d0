// The decoded form of one mode: ModeRecord in the personality record, ModeAux beside it in the
// radio-wide record, kept in step by mode number.
#pragma once

#include <array>
#include <cstdint>

#include "codeplug/squelch.h"

namespace zn::codeplug {

inline constexpr int kMaxModes = 99;

struct ModeRecord {
  float transmit_frequency = 0.0f;  // kHz; 0.0 = none
  SquelchType transmit_squelch{};
  SquelchCode transmit_code;
  float receive_frequency = 0.0f;  // kHz; never 0.0 after an edit
  SquelchType receive_squelch{};
  SquelchCode receive_code;
  std::uint8_t carried_flag = 0;    // block byte 9 bit 7, carried unchanged
  std::uint8_t op_select_scan = 0;  // OP SELECT SCAN
  // Per-mode scan words kept by the mode utility; not part of the image.
  std::array<std::uint16_t, 16> scan_words{};

  bool operator==(const ModeRecord&) const = default;
};

inline constexpr std::uint16_t kModeUsesSignalling = 0x00;
inline constexpr std::uint16_t kModeWithoutSignalling = 0xFF;

struct ModeAux {
  std::uint16_t scan_pointer = 0;      // 0 to 32: slaved to scan list pointer + 1
  std::uint16_t carried_value_a = 0;   // block byte 11
  std::uint16_t signalling_block = 0;  // 0 uses the signalling block, 0xFF does not
  std::uint16_t carried_value_b = 0;   // block byte 13
  std::uint8_t carried_flag = 0;       // block byte 9 bit 6

  bool operator==(const ModeAux&) const = default;
};

}  // namespace zn::codeplug
