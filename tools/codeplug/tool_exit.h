// How zn410-codeplug ends a command: its exit statuses and the line that says why it failed.
#pragma once

#include <iostream>
#include <string>

namespace zn::codeplug_tool {

inline constexpr int kExitFailed = 1;  // also: diff found differences
inline constexpr int kExitUsage = 2;   // also: diff could not compare

// The reason on standard error, and `status` to exit with.
inline int Fail(const std::string& message, int status = kExitFailed) {
  std::cerr << "zn410-codeplug: " << message << "\n";
  return status;
}

}  // namespace zn::codeplug_tool
