// The minimal default codeplug that blank-board initialization builds for a model number, range
// and serial number: two carrier-squelch modes on the range's lowest frequency and the model's
// radio-wide defaults.
#pragma once

#include <string_view>

#include "codeplug/codeplug_image.h"
#include "codeplug/result_codes.h"

namespace zn::codeplug {

inline constexpr std::string_view kSerialPlaceholder = "7760000000";

// "776" followed by seven digits or capital letters.
bool IsValidSerialNumber(std::string_view serial_number);

// Fills the records (and blanks the raw image); 0, or 102 when no range holds the modes'
// frequency, or 103 when the model number and range give no model code. The raw image is not
// encoded here: the caller runs EncodeCodeplug, which also puts in the default alignment.
RadioErrorCode BuildDefaultCodeplug(CodeplugImage& image, std::string_view model_number,
                                    RangeCode range_code, std::string_view serial_number);

}  // namespace zn::codeplug
