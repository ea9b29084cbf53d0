// The one codeplug the program works on: the raw bytes the radio stores and their decoded
// records, with the signalling type beside them.
#pragma once

#include "codeplug/image_layout.h"
#include "codeplug/personality_record.h"
#include "codeplug/radio_wide_record.h"
#include "codeplug/signalling.h"

namespace zn::codeplug {

struct CodeplugImage {
  RawImage raw{};
  PersonalityRecord personality;
  RadioWideRecord radio_wide;
  SignallingType signalling_type = SignallingType::kNone;
};

}  // namespace zn::codeplug
