// The texts of the radio error numbers (codeplug::RadioErrorCode covers the bus statuses 1 to 12
// and the codeplug and identity errors), as the radio error box shows them and the command line
// prints them.
#pragma once

#include <string>
#include <string_view>

#include "codeplug/result_codes.h"
#include "link/bus_status.h"

namespace zn::transfer {

// A bus status as the error number the box shows (kOk is no error).
codeplug::RadioErrorCode RadioErrorOf(link::BusStatus status);
// A transfer's status (TransferResult::status: 0, a radio error number or kTransferStopped) as
// the number the box shows.
codeplug::RadioErrorCode RadioErrorOf(int transfer_status);

// The second line for a positive code.
std::string_view RadioErrorText(codeplug::RadioErrorCode code);
// "Error Number  15 Has Occurred:": the code right-aligned in three characters.
std::string RadioErrorHeading(codeplug::RadioErrorCode code);

}  // namespace zn::transfer
