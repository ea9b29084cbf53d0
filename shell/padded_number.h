#pragma once

#include <cstdint>
#include <string>

namespace zn::shell {

// Exactly `width` characters (at most 10) holding the decimal digits of `value`, right-aligned
// and padded with `fill`; a value with more digits keeps its last `width` digits.
std::string NumberText(std::uint32_t value, int width, char fill);

}  // namespace zn::shell
