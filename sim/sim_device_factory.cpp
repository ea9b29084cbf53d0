/*
 * Opens serial devices onto simulated lines, creating a line and its radio the first time an
 * argument is used and finding them again afterwards.
 */
#include "sim/sim_device_factory.h"

#include <map>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "sim/sim_serial_device.h"

namespace zn::sim {

std::optional<RadioMemory> LoadRadioImage(const std::filesystem::path& path) {
  // One byte more than an image is enough to tell a file that is too long.
  const platform::ReadResult read = platform::FileIo().ReadPrefix(path, codeplug::kImageSize + 1);
  if (read.error != 0) return std::nullopt;
  return RadioMemory::FromImage(read.bytes);
}

DeviceFactory MakeSimDeviceFactory(platform::Clock& clock, SimTiming timing) {
  // Held by shared_ptr because copying a std::function copies its captures: all copies of the
  // factory then share the same radios.
  auto lines = std::make_shared<std::map<std::string, std::shared_ptr<SimLine>>>();
  return [&clock, timing, lines](std::string_view arg) -> std::unique_ptr<platform::SerialDevice> {
    const std::string key(arg);
    auto found = lines->find(key);
    if (found == lines->end()) {
      std::optional<RadioMemory> memory =
          key.empty() ? std::optional(RadioMemory::Blank()) : LoadRadioImage(key);
      // Nothing is stored on failure, so the next open tries the file again. After a success the
      // file is not read again.
      if (!memory) return nullptr;
      auto radio = std::make_shared<SimRadio>(*memory);
      radio->SetClock(&clock);
      auto line = std::make_shared<SimLine>(radio, timing);
      found = lines->emplace(key, std::move(line)).first;
    }
    return std::make_unique<SimSerialDevice>(found->second, clock);
  };
}

}  // namespace zn::sim
