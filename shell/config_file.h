// ZN410.CFG: the 212-byte configuration record, little-endian, no header. A colour or port out of
// range is repaired in memory to its default, while the file's own bytes are kept so that saving
// settings the user did not change writes the file back byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "shell/colour_schemes.h"
#include "shell/run_state.h"
#include "shell/setup_config.h"

namespace zn::shell {

inline constexpr std::size_t kConfigFileSize = 212;
inline constexpr const char* kConfigFileName = "ZN410.CFG";
inline constexpr int kHighestForeground = 31;  // 16 to 31 blink
inline constexpr int kHighestBackground = 7;
inline constexpr int kConfigPorts = 4;  // COM1 to COM4

using ConfigRecord = std::array<std::uint8_t, kConfigFileSize>;

// The record for `config`; a value unchanged since config.origin was taken keeps the origin's byte.
ConfigRecord EncodeConfig(const SetupConfig& config);
// Fills `config` from the record (paths whole, as stored); a colour above its range takes its slot
// of `defaults`, a port outside 1 to 4 becomes 1. Records the origin.
void DecodeConfig(const ConfigRecord& record, SetupConfig& config, const ColourScheme& defaults);

// Reads the file into rs.config: true when it is missing, unreadable or shorter than 212 bytes
// (the settings are not changed then), false when the settings were taken from it. A repaired
// colour takes the scheme that suits the display.
bool LoadConfig(RunState& rs, const std::filesystem::path& file = kConfigFileName);
// Writes rs.config whole (or not at all): true on failure. A critical failure shows its box; an
// ordinary one (permission denied, say), which nothing else would tell, puts its reason on the
// status lines.
bool SaveConfig(RunState& rs, const std::filesystem::path& file = kConfigFileName);

}  // namespace zn::shell
