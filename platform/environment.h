// The process's environment variables, as the settings of the program read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zn::platform {

// The value of variable `name`; nothing when it is not set.
std::optional<std::string> EnvironmentValue(std::string_view name);

}  // namespace zn::platform
