// The simulated radio behind a COM port named `sim` (a blank board) or `sim:FILE` (a radio
// holding FILE's 2,560-byte codeplug image). The factory keeps one radio per name for the whole
// run, so closing and opening the port again (the PC configuration screen does) finds the radio
// as the program left it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/clock.h"
#include "platform/serial_device.h"
#include "sim/radio_memory.h"
#include "sim/sim_line.h"

namespace zn::sim {

// The image in `path`; nothing when it cannot be read or is not exactly 2,560 bytes.
std::optional<RadioMemory> LoadRadioImage(const std::filesystem::path& path);

// Makes the device of `sim:ARG` (`arg` empty for plain `sim`); nullptr when the radio cannot be
// made. The same type as the link's SimDeviceFactory, which the simulated radio sits below.
using DeviceFactory = std::function<std::unique_ptr<platform::SerialDevice>(std::string_view arg)>;

// For SerialPort::SetSimFactory. The devices run on `clock`, which must outlive them.
DeviceFactory MakeSimDeviceFactory(platform::Clock& clock, SimTiming timing = {});

}  // namespace zn::sim
