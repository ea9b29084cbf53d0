// Byte-level operations on the raw image: blanking, checksums and big-endian words.
#pragma once

#include <cstdint>

#include "codeplug/image_layout.h"

namespace zn::codeplug {

// Sets the first kBlankFillSize bytes to 0xFF.
void BlankRawImage(RawImage& raw);

// Two's complement of the byte sum of raw[start .. start+length-1], so that the stretch plus its
// checksum adds up to 0 modulo 256. A stretch reaching past the buffer is cut at its end.
std::uint8_t ImageChecksum(const RawImage& raw, int start, int length);

std::uint16_t ReadWord(const RawImage& raw, int offset);
void WriteWord(RawImage& raw, int offset, std::uint16_t word);

}  // namespace zn::codeplug
