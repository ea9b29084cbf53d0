// DecodeConfig on any 212 bytes: the settings come out in range, and encoding them again gives
// back the same bytes, so loading and saving an untouched ZN410.CFG never changes it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "shell/colour_schemes.h"
#include "shell/config_file.h"
#include "tests/fuzz/fuzz_fail.h"

using namespace zn::shell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ConfigRecord record{};
  std::copy_n(data, std::min(size, record.size()), record.begin());
  SetupConfig config;
  DecodeConfig(record, config, size % 2 == 0 ? kColourScheme : kMonoScheme);
  for (std::size_t slot = 0; slot < config.colours.size(); ++slot) {
    const int highest = slot == kRoleBackground ? kHighestBackground : kHighestForeground;
    if (config.colours[slot] > highest) zn::fuzz::Fail(11);
  }
  if (config.port < 1 || config.port > kConfigPorts) zn::fuzz::Fail(12);
  for (const PathField* p : {&config.third_path, &config.archive_path, &config.backup_path}) {
    if (p->Text().size() != PathField::kTextSize) zn::fuzz::Fail(13);
  }
  if (EncodeConfig(config) != record) zn::fuzz::Fail(14);
  return 0;
}
