// The radio error numbers of the error box are one enum of the codec's layer, below the shell:
// codeplug::RadioErrorCode (codeplug/result_codes.h). Bus statuses 1 to 12 are link::BusStatus.
#pragma once

#include "codeplug/result_codes.h"

namespace zn::shell {

using codeplug::RadioErrorCode;

}  // namespace zn::shell
