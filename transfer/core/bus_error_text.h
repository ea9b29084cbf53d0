// The texts of a failed exchange's bus status, as the status lines show them and the command
// line prints them, and the lines that name the port on which nothing answered.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "link/bus_status.h"
#include "link/serial_port.h"

namespace zn::transfer {

struct BusErrorLines {
  std::string_view line1;
  std::string_view line2;
};

// The texts of a nonzero status; 9 and any unknown value read "BUS ERR UNDEFINED".
BusErrorLines BusErrorText(link::BusStatus status);

// The port a bus error happened on, as the user chose it.
struct PortLabel {
  int number = 0;               // COMn
  std::string device;           // what COMn names
  std::string variable;         // the variable that names it ("ZN410_COM1")
  bool default_device = false;  // the variable is unset: the device was never chosen
  bool missing = false;         // the device went away and its name does not exist now
};

// A line on which nothing answered at all (not even the echo of what was sent) says which port
// and device were tried, and, when the device is only the default, how to choose another; when
// the device went away, the second line says so and names it. Nothing for any other status.
std::optional<std::array<std::string, 2>> NoAnswerLines(link::BusStatus status,
                                                        const PortLabel& port);

// The open port as the user chose it, and whether its device went away (number 0: none open).
PortLabel OpenPortLabel(const link::SerialPort& port);

}  // namespace zn::transfer
