#include "shell/config_file.h"

#include <algorithm>
#include <fstream>

namespace zn::shell {
namespace {

constexpr std::size_t kColoursAt = 2;
constexpr std::size_t kThirdPathAt = 10;
constexpr std::size_t kArchivePathAt = 76;
constexpr std::size_t kBackupPathAt = 142;
constexpr std::size_t kPortAt = 208;
constexpr std::size_t kCarriedWordAt = 210;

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

}  // namespace

ConfigRecord EncodeConfig(const SetupConfig& config) {
  ConfigRecord r{};
  std::copy(config.colours.begin(), config.colours.end(),
            r.begin() + static_cast<std::ptrdiff_t>(kColoursAt));
  PutPath(r, kThirdPathAt, config.third_path);
  PutPath(r, kArchivePathAt, config.archive_path);
  PutPath(r, kBackupPathAt, config.backup_path);
  PutWord(r, kPortAt, config.port);
  PutWord(r, kCarriedWordAt, config.carried_word);
  return r;
}

void DecodeConfig(const ConfigRecord& r, SetupConfig& config) {
  std::copy_n(r.begin() + static_cast<std::ptrdiff_t>(kColoursAt), config.colours.size(),
              config.colours.begin());
  GetPath(r, kThirdPathAt, config.third_path);
  GetPath(r, kArchivePathAt, config.archive_path);
  GetPath(r, kBackupPathAt, config.backup_path);
  config.port = GetWord(r, kPortAt);
  config.carried_word = GetWord(r, kCarriedWordAt);
}

bool LoadConfig(SetupConfig& config, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;
  ConfigRecord r{};
  in.read(reinterpret_cast<char*>(r.data()), static_cast<std::streamsize>(r.size()));
  if (in.gcount() != static_cast<std::streamsize>(r.size())) return true;
  DecodeConfig(r, config);
  return false;
}

}  // namespace zn::shell
