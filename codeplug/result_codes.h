// The results the codec gives, numbered as the radio error box shows them.
#pragma once

namespace zn::codeplug {

enum CodecResult : int {
  kCodecDone = 0,
  kRadioNotSupported = 21,     // model number and range not in the model table (encode)
  kErrorInRadioCodePlug = 51,  // mode count outside 1 to 99
  kBadFrequency = 90,          // a frequency on neither channel grid
  kBadReceiveSquelch = 93,     // shown as "Operation Was Aborted"
  kBadTransmitSquelch = 94,    // shown as "Operation Was Aborted"
  kUnknownModelCode = 100,     // model code not in the model table (decode)
  kNoRangeForFrequency = 102,  // default codeplug: no range holds the modes' frequency
  kNoModelCodeForRange = 103,  // default codeplug: model number and range give no code
};

}  // namespace zn::codeplug
