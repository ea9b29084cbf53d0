/*
 * Turns an unsigned number into fixed-width text: at width 2 with fill '0', 7 gives "07" and 1995
 * gives "95".
 */
#include "shell/padded_number.h"

#include <algorithm>

namespace zn::shell {

std::string NumberText(std::uint32_t value, int width, char fill) {
  width = std::clamp(width, 0, 10);
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > width) {
    digits.erase(0, digits.size() - static_cast<std::size_t>(width));
  }
  return std::string(static_cast<std::size_t>(width) - digits.size(), fill) + digits;
}

}  // namespace zn::shell
