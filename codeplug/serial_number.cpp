/*
 * Reduces differently filled serial numbers to one key for comparison, and pads that key for
 * storage.
 */
#include "codeplug/serial_number.h"

#include <algorithm>

namespace zn::codeplug {

std::string SerialKey(std::string_view serial) {
  serial = serial.substr(0, std::min(serial.size(), kSerialNumberBytes));
  while (!serial.empty() && (serial.back() == '\0' || serial.back() == ' ')) {
    serial.remove_suffix(1);
  }
  return std::string(serial);
}

bool SameSerial(std::string_view a, std::string_view b) {
  return SerialKey(a) == SerialKey(b);
}

// SerialKey returns at most ten characters, so the resize can pad but never cuts.
std::string BlankFilledSerial(std::string_view serial) {
  std::string filled = SerialKey(serial);
  filled.resize(kSerialNumberBytes, ' ');
  return filled;
}

}  // namespace zn::codeplug
