// A count and the noun it counts, as a person writes them: "1 mode", "3 modes".
#pragma once

#include <cstddef>
#include <string>

namespace zn::codeplug_tool {

inline std::string Counted(std::size_t n, const char* one) {
  return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

}  // namespace zn::codeplug_tool
