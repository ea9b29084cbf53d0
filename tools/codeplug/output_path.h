// Where a command's -o output may go. A file is written whole under a temporary name and renamed
// over the name, so the name must be free or a regular file: a link there would be replaced (and
// its target left as it was), a device or a pipe replaced by a file, a folder refuse the rename.
// "-" is standard output, for a command whose output is text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zn::codeplug_tool {

inline constexpr std::string_view kStandardOutput = "-";

enum class OutputKind { kText, kImage };

// Nothing when `path` may take output of that kind; else why not, for the refusal.
std::optional<std::string> OutputRefusal(const std::string& path, OutputKind kind);

// The same file under two names, or the same name: an output must not be an input.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes `bytes` as the file `path`, whole or not at all; kExitFailed with the reason on
// standard error when it cannot.
int WriteOutput(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace zn::codeplug_tool
