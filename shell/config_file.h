// ZN410.CFG: the 212-byte configuration record.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "shell/setup_config.h"

namespace zn::shell {

inline constexpr std::size_t kConfigFileSize = 212;
inline constexpr const char* kConfigFileName = "ZN410.CFG";

using ConfigRecord = std::array<std::uint8_t, kConfigFileSize>;

ConfigRecord EncodeConfig(const SetupConfig& config);
void DecodeConfig(const ConfigRecord& record, SetupConfig& config);

// True when the file is missing or shorter than 212 bytes (the settings are not changed then).
bool LoadConfig(SetupConfig& config, const std::filesystem::path& file);

}  // namespace zn::shell
