/*
 * Copies the value out of getenv's storage; a variable set to nothing gives an empty string, not
 * nullopt.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace zn::platform {

std::optional<std::string> EnvironmentValue(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace zn::platform
