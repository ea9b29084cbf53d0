// Finding serial devices by name without disturbing them: whether a path names a terminal
// device is learnt from sysfs where it can be, because opening a serial port raises its modem
// lines.
#pragma once

#include <string>
#include <string_view>

namespace zn::platform {

// `text` without leading and trailing blanks and tabs: names come padded from fixed-width
// fields and settings.
std::string_view TrimBlanks(std::string_view text);

enum class SerialProbe {
  kTerminal,     // a character device that is a terminal (or one we may not open to tell)
  kMissing,      // nothing at that path
  kNotTerminal,  // something else: a file, a folder, a device that is no terminal
};
SerialProbe ProbeSerialDevice(std::string_view path);

}  // namespace zn::platform
