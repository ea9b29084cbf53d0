// One mode's 16-byte block in the personality area.
#pragma once

#include "codeplug/image_layout.h"
#include "codeplug/mode_record.h"
#include "codeplug/model_table.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {

inline constexpr int kModeBlocksOffset = 0x238;
inline constexpr int kModeBlockSize = 16;
inline constexpr int kHighestScanPointer = 32;

constexpr int ModeBlockOffset(int block_number) {
  return kModeBlocksOffset + kModeBlockSize * (block_number - 1);
}

struct ModeBlockContext {
  RangeCode range_code = 0;
  bool rebuild = false;  // the scan flag is then scan available for every mode
  bool scan_available = false;
};

// Writes every byte, checksum included; the result is the last error met: 90, then 93, then 94.
RadioErrorCode EncodeModeBlock(const ModeRecord& mode, const ModeAux& aux,
                               const ModeBlockContext& context, RawImage& raw, int block_number);

// Never fails; the checksum is the caller's to compare.
void DecodeModeBlock(const RawImage& raw, int block_number, RangeCode range_code, ModeRecord& mode,
                     ModeAux& aux);

bool ModeBlockChecksumOk(const RawImage& raw, int block_number);

}  // namespace zn::codeplug
