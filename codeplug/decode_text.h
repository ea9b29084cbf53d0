// What a decode result and a decode finding mean, as one line of text: for the companion tool's
// `show` and for the archive check, which name them without the error-message file.
#pragma once

#include <string>

#include "codeplug/codeplug_codec.h"

namespace zn::codeplug {

// "0 (done)", "100 (Operation Was Aborted: model code not in the model table)", ...
std::string ResultText(int code);
// "error message 43 (header checksum at 0x02E)", "Checksum error in personality 05", ...
std::string FindingText(const DecodeFinding& finding);

}  // namespace zn::codeplug
