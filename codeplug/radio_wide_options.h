// The radio-wide option bytes: 0x01F to 0x022 in the radio area and 0x213 to 0x217 in the
// personality area, bit by bit.
#pragma once

#include "codeplug/image_layout.h"
#include "codeplug/radio_wide_record.h"
#include "codeplug/signalling.h"

namespace zn::codeplug {

inline constexpr int kRadioOptionsOffset = 0x01F;
inline constexpr int kPersonalityOptionsOffset = 0x213;

// The PULSE-CODE bits of 0x021 are written only while the signalling type is PULSE-CODE.
void EncodeRadioAreaOptions(const RadioWideRecord& radio_wide, SignallingType signalling_type,
                            RawImage& raw);
void DecodeRadioAreaOptions(const RawImage& raw, RadioWideRecord& radio_wide);

void EncodePersonalityOptions(const RadioWideRecord& radio_wide, RawImage& raw);
void DecodePersonalityOptions(const RawImage& raw, RadioWideRecord& radio_wide);

}  // namespace zn::codeplug
