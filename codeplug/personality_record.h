// PersonalityRecord: the radio's identity, its modes and the MTQ entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "codeplug/mode_record.h"
#include "codeplug/mtq_entry.h"

namespace zn::codeplug {

struct PersonalityRecord {
  std::string serial_number;           // up to 12 characters, 10 in the image
  std::string model_number;            // up to 17 characters
  int defined_modes = 0;               // modes the user has defined
  int decoded_modes = 0;               // mode blocks found in the image on decode
  std::uint16_t two_digit_number = 0;  // carried as two decimal digits at 0x01D
  std::array<ModeRecord, kMaxModes> modes{};
  std::array<MtqEntry, kMtqEntryCount> mtq_entries{};
  int mtq_entry_count = 0;  // 8 after decoding

  ModeRecord& mode(int mode_number) { return modes[static_cast<std::size_t>(mode_number - 1)]; }
  const ModeRecord& mode(int mode_number) const {
    return modes[static_cast<std::size_t>(mode_number - 1)];
  }
  MtqEntry& mtq(int k) { return mtq_entries[static_cast<std::size_t>(k - 1)]; }
  const MtqEntry& mtq(int k) const { return mtq_entries[static_cast<std::size_t>(k - 1)]; }

  bool operator==(const PersonalityRecord&) const = default;
};

}  // namespace zn::codeplug
