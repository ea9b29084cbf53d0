// The texts of the radio error numbers (codeplug::RadioErrorCode covers the bus statuses 1 to 12
// and the codeplug and identity errors), as the radio error box shows them and the command line
// prints them.
#pragma once

#include <string>
#include <string_view>

namespace zn::transfer {

// The second line for a positive code.
std::string_view RadioErrorText(int code);
// "Error Number  15 Has Occurred:": the code right-aligned in three characters.
std::string RadioErrorHeading(int code);

}  // namespace zn::transfer
