// The two built-in colour schemes and the defaults of the configuration.
#pragma once

#include <array>
#include <cstdint>

#include "shell/run_state.h"

namespace zn::shell {

using ColourScheme = std::array<std::uint8_t, kColourSlots>;
inline constexpr ColourScheme kColourScheme = {15, 12, 14, 11, 15, 15, 15, 1};
inline constexpr ColourScheme kMonoScheme = {7, 12, 7, 15, 15, 15, 15, 0};

enum DefaultsSelector : int {
  kDefaultsAll = 0,      // the scheme that suits the display, and the paths
  kDefaultsColours = 1,  // the scheme that suits the display
  kDefaultsPaths = 2,    // paths, port and carried word
  kDefaultsMono = 3,
  kDefaultsColour = 4,
};

void SetDefaults(RunState& rs, int selector);

}  // namespace zn::shell
