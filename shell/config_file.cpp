/*
 * Converts the settings to and from a fixed 212-byte record and moves that record between memory
 * and disk. Decoding repairs colours and ports that are out of range, and keeps the raw record
 * together with the repaired values in config.origin. Encoding starts from that raw record and
 * compares the settings with those values, so a repair alone does not reach the file. Loading and
 * saving both go through RunFileOperation and replace the origin only on success.
 */
#include "shell/config_file.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "shell/critical_error.h"
#include "shell/input.h"
#include "shell/messages.h"

namespace zn::shell {
namespace {

// Bytes 0 and 1 belong to no field: they are carried over from the origin record, or are zero
// without one.
constexpr std::size_t kColoursAt = 2;
constexpr std::size_t kThirdPathAt = 10;
constexpr std::size_t kArchivePathAt = 76;
constexpr std::size_t kBackupPathAt = 142;
constexpr std::size_t kPortAt = 208;
constexpr std::size_t kCarriedWordAt = 210;
constexpr std::size_t kStatusWidth = 38;

void PutWord(ConfigRecord& r, std::size_t at, std::uint16_t v) {
  r[at] = static_cast<std::uint8_t>(v & 0xFF);
  r[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t GetWord(const ConfigRecord& r, std::size_t at) {
  return static_cast<std::uint16_t>(r[at] | (r[at + 1] << 8));
}

void PutPath(ConfigRecord& r, std::size_t at, const PathField& p) {
  std::copy(p.bytes.begin(), p.bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
}

void GetPath(const ConfigRecord& r, std::size_t at, PathField& p) {
  std::copy_n(r.begin() + static_cast<std::ptrdiff_t>(at), p.bytes.size(), p.bytes.begin());
}

bool ColourInRange(std::size_t slot, std::uint8_t colour) {
  const int highest = slot == kRoleBackground ? kHighestBackground : kHighestForeground;
  return colour <= highest;
}

void PutColours(ConfigRecord& r, const SetupConfig& config) {
  for (std::size_t slot = 0; slot < config.colours.size(); ++slot) {
    // A stored 200 is decoded as the slot's default, say 15; while the setting stays 15 the record
    // keeps 200, and a change to 12 writes 12.
    const bool unchanged = config.origin && config.origin->colours[slot] == config.colours[slot];
    if (!unchanged) r[kColoursAt + slot] = config.colours[slot];
  }
}

void GetColours(const ConfigRecord& r, SetupConfig& config, const ColourScheme& defaults) {
  for (std::size_t slot = 0; slot < config.colours.size(); ++slot) {
    const std::uint8_t stored = r[kColoursAt + slot];
    config.colours[slot] = ColourInRange(slot, stored) ? stored : defaults[slot];
  }
}

constexpr std::string_view kNotSavedText = "Configuration NOT Saved:";
constexpr std::string_view kNotLoadedText = "Configuration NOT Loaded:";

void ReportFailure(RunState& rs, std::string_view what, int error) {
  // The lines must be set first, because kKept shows them as they stand; the reason is cut to 38
  // characters.
  SetStatusLines(rs, what, platform::ErrorText(error).substr(0, kStatusWidth));
  ShowStatus(rs, false, false, status::kKept);
  Beep(rs);
}

const ColourScheme& SuitedScheme(const RunState& rs) {
  return rs.display.Monochrome() ? kMonoScheme : kColourScheme;
}

}  // namespace

ConfigRecord EncodeConfig(const SetupConfig& config) {
  ConfigRecord r = config.origin ? config.origin->record : ConfigRecord{};
  PutColours(r, config);
  PutPath(r, kThirdPathAt, config.third_path);
  PutPath(r, kArchivePathAt, config.archive_path);
  PutPath(r, kBackupPathAt, config.backup_path);
  // With 9 in the file the port was decoded as 1: if it is still 1, the 9 stays, while a change to
  // 2 writes the bytes 2 and 0.
  if (!config.origin || config.origin->port != config.port) PutWord(r, kPortAt, config.port);
  PutWord(r, kCarriedWordAt, config.carried_word);
  return r;
}

void DecodeConfig(const ConfigRecord& r, SetupConfig& config, const ColourScheme& defaults) {
  GetColours(r, config, defaults);
  GetPath(r, kThirdPathAt, config.third_path);
  GetPath(r, kArchivePathAt, config.archive_path);
  GetPath(r, kBackupPathAt, config.backup_path);
  const std::uint16_t port = GetWord(r, kPortAt);
  config.port = port >= 1 && port <= kConfigPorts ? port : 1;
  config.carried_word = GetWord(r, kCarriedWordAt);
  // Taken last, since it must pair the raw record with the repaired colours and port that
  // EncodeConfig compares against.
  config.origin = ConfigOrigin{r, config.colours, config.port};
}

bool LoadConfig(RunState& rs, const std::filesystem::path& file) {
  platform::ReadResult read;
  const auto result = RunFileOperation(rs, platform::DeviceKind::kDisk, [&] {
    read = rs.files.ReadPrefix(file, kConfigFileSize);
    return read.error;
  });
  // A file that is there but cannot be taken (a pipe under the name, no permission) is told, so
  // that the defaults are not a silent surprise; a missing file is the ordinary first start.
  if (result.error != 0 && result.error != ENOENT && !result.user_told) {
    ReportFailure(rs, kNotLoadedText, result.error);
  }
  // A short file is refused without a message and before decoding, so rs.config is untouched.
  if (result.error != 0 || read.bytes.size() < kConfigFileSize) return true;
  ConfigRecord record{};
  std::copy_n(read.bytes.begin(), kConfigFileSize, record.begin());
  DecodeConfig(record, rs.config, SuitedScheme(rs));
  return false;
}

bool SaveConfig(RunState& rs, const std::filesystem::path& file) {
  const ConfigRecord record = EncodeConfig(rs.config);
  const auto result = RunFileOperation(rs, platform::DeviceKind::kDisk,
                                       [&] { return rs.files.WriteWhole(file, record); });
  if (result.error == 0) {
    // If the old origin stayed, a repaired 200 that was changed to 12, saved and then set back to
    // the default would count as unchanged and write 200 again.
    rs.config.origin = ConfigOrigin{record, rs.config.colours, rs.config.port};
    return false;
  }
  if (!result.user_told) ReportFailure(rs, kNotSavedText, result.error);
  return true;
}

}  // namespace zn::shell
