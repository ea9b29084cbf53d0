// RadioWideRecord: the options that hold for the whole radio, what the model decides, the scan
// lists, the alignment bytes, the four signalling systems' settings and one ModeAux per mode.
#pragma once

#include <array>
#include <cstdint>

#include "codeplug/alignment.h"
#include "codeplug/dtmf.h"
#include "codeplug/mode_record.h"
#include "codeplug/model_table.h"
#include "codeplug/mtq_entry.h"
#include "codeplug/pulse_code.h"
#include "codeplug/scan_list.h"
#include "codeplug/tone_signalling.h"

namespace zn::codeplug {

struct RadioWideRecord {
  // What the model decides.
  RangeCode range_code = 0;
  std::uint8_t model_class = 0;  // 0, 1 or 2
  std::uint16_t mode_slots = 0;
  std::uint16_t mode_limit = 0;
  std::uint8_t model_variant = 0;  // the model number starts with "X"

  AlignmentBytes alignment{};     // image offsets 0x03B to 0x08C
  std::uint8_t rebuild_flag = 0;  // the next encode puts in the default alignment

  // Radio-wide options.
  std::uint16_t time_out_timer = 0;  // seconds, 0 = off
  std::uint8_t talk_around = 0;
  std::uint8_t audible_tones = 0;
  std::uint8_t unmuting_type = 0;     // 0 Std/Std, 1 And/Std, 2 And/Or
  std::uint16_t home_mode = 0;        // mode number minus 1
  std::uint8_t mtq = 0;               // the MTQ table is in use
  std::uint16_t horn_duration = 0;    // seconds, 0 = endless
  std::uint16_t lights_duration = 0;  // 3 x minutes, 0 = endless
  std::uint8_t fr_control_head = 0;
  std::uint8_t zone_mode_display = 0;

  // Scan options.
  std::uint8_t scan_available = 0;
  std::uint8_t non_priority_modes = 0;    // 0 Op Select, 1 Mode Slave
  std::uint8_t priority_mode = 0;         // 0 Op Select, 1 Sel Mode
  std::uint8_t priority_sample_rate = 0;  // 0 Low, 1 High
  std::uint8_t priority_alert_tone = 0;
  std::uint8_t carrier_squelch_scan = 0;
  std::uint8_t hang_up_box_operation = 0;  // 0 CSQ Scan, 1 Stop Scan
  std::uint8_t minimum_hole_size = 0;
  std::uint16_t rx_hangtime = 0;  // quarter seconds, 0 = disabled
  std::uint16_t tx_hangtime = 0;
  ScanListTable scan_lists{};
  std::uint16_t scan_value_a = 0;  // carried unchanged
  std::uint16_t scan_value_b = 0;

  // Signalling.
  std::uint8_t pulse_code_signaling = 0;  // PULSE CODE SIGNALING
  std::uint8_t emergency_switch = 0;
  std::uint8_t mode_steering = 0;  // 0 Sel Mode, 1 Data Mode
  PulseCodeSettings pulse_code;
  DtmfSettings dtmf;
  SingleToneSettings single_tone;
  PageToneSettings page_tone;

  std::array<std::uint8_t, kMtqEntryCount> mtq_enabled{};
  std::array<ModeAux, kMaxModes> mode_aux{};

  ModeAux& aux(int mode_number) { return mode_aux[static_cast<std::size_t>(mode_number - 1)]; }
  const ModeAux& aux(int mode_number) const {
    return mode_aux[static_cast<std::size_t>(mode_number - 1)];
  }

  bool operator==(const RadioWideRecord&) const = default;
};

}  // namespace zn::codeplug
