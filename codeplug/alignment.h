// The transmitter alignment bytes, image offsets 0x03B to 0x08C, and their defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "codeplug/model_table.h"

namespace zn::codeplug {

inline constexpr int kAlignmentOffset = 0x03B;
inline constexpr int kAlignmentSize = 82;
inline constexpr int kAlignmentChecksumOffset = 0x07F;  // over 0x03B to 0x07E
inline constexpr int kFurtherAlignmentOffset = 0x080;
inline constexpr int kFurtherAlignmentChecksumOffset = 0x08C;  // over 0x080 to 0x08B
inline constexpr int kBandConstantsOffset = 0x084;

using AlignmentBytes = std::array<std::uint8_t, kAlignmentSize>;

// The two band constants kept at 0x084 to 0x087, big-endian.
std::array<std::uint8_t, 4> BandConstants(RangeCode range_code);

// The alignment bytes of a newly built codeplug; character 2 of the model number picks the
// variant of the VHF and UHF defaults. The checksums are left to the encoder.
AlignmentBytes DefaultAlignment(RangeCode range_code, std::string_view model_number);

}  // namespace zn::codeplug
