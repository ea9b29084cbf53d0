// The MTQ table: 8 squelch-code pairs, 5 bytes each at image offset 0x08D.
#pragma once

#include <array>
#include <cstdint>

#include "codeplug/image_layout.h"
#include "codeplug/model_table.h"
#include "codeplug/result_codes.h"
#include "codeplug/squelch.h"

namespace zn::codeplug {

inline constexpr int kMtqEntryCount = 8;
inline constexpr int kMtqOffset = 0x08D;
inline constexpr int kMtqEntrySize = 5;

struct MtqEntry {
  SquelchType transmit_squelch{};
  SquelchCode transmit_code;
  SquelchType receive_squelch{};
  SquelchCode receive_code;

  bool operator==(const MtqEntry&) const = default;
};

// Entry k (1-based) with its enabled flag into its 5 bytes; 0, 93 or 94.
RadioErrorCode EncodeMtqEntry(const MtqEntry& entry, bool enabled, RangeCode range_code,
                              RawImage& raw, int k);
struct DecodedMtqEntry {
  MtqEntry entry;
  bool enabled = false;
};
DecodedMtqEntry DecodeMtqEntry(const RawImage& raw, int k, RangeCode range_code);

}  // namespace zn::codeplug
