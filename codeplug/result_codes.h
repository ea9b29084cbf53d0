// The radio error numbers: the results of the codec and of every radio operation, numbered as
// the radio error box ("Error Number  15 Has Occurred:") shows them. The codec is the lowest layer
// that gives them, so they live here; the link and the transfer flows add the bus statuses.
#pragma once

namespace zn::codeplug {

enum RadioErrorCode : int {
  kNoRadioError = 0,
  kFirstBusError = 1,  // 1 to 12: a bus status (link/bus_status.h), "Serial Bus Error"
  kLastBusError = 12,
  kModelsDoNotMatch = 15,      // clone: the target's power or band differs from the codeplug's
  kRadioNotSupported = 21,     // model number and range not in the model table (encode)
  kBlankBoard = 22,            // "Blank Board - Not Initialized"
  kSerialNumberMismatch = 30,  // program: the radio's serial number is not the codeplug's
  kInvalidSizeCode = 40,       // read: the radio's EEPROM size code is not one of ours
  kErrorInRadioCodePlug =
      51,  // mode count outside 1 to 99; 51 to 59 all read "Error in Radio Code Plug"
  kLastCodePlugError = 59,
  kBadFrequency = 90,          // a frequency on neither channel grid
  kInvalidDtqCode = 91,        // "Invalid DTQ Code"
  kBadReceiveSquelch = 93,     // shown as "Operation Was Aborted"
  kBadTransmitSquelch = 94,    // shown as "Operation Was Aborted"
  kUnknownModelCode = 100,     // model code not in the model table (decode)
  kNoRangeForFrequency = 102,  // default codeplug: no range holds the modes' frequency
  kNoModelCodeForRange = 103,  // default codeplug: model number and range give no code
};

}  // namespace zn::codeplug
