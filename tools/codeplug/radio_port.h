// The radio port of the command line: --port names COM1..COM4 as the program does (the device
// ZN410_COMn names), or a device path or sim:FILE that stands for COM1. The port is opened as the
// program's start-up opens it, at normal speed, with the bus trace of --trace (else ZN410_TRACE)
// and the bus window of ZN410_BUS_WINDOW.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "link/bus_link.h"
#include "link/bus_trace.h"
#include "link/link_host.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "transfer/core/bus_error_text.h"

namespace zn::codeplug_tool {

struct PortChoice {
  int number = 1;
  link::SerialPortSettings settings;
};

// What --port names, or nothing for a COM port other than COM1 to COM4 (or an empty name).
std::optional<PortChoice> ChoosePort(std::string_view spec);

class RadioLine {
 public:
  // The port opened and set to the bus's line, or nothing with `error` saying why.
  static std::unique_ptr<RadioLine> Open(PortChoice choice, const std::string& trace_path,
                                         platform::Clock& clock, link::LinkHost& host,
                                         std::string& error);

  link::BusLink& bus() { return bus_; }
  // The port as a bus error that got no answer names it.
  transfer::PortLabel Label() const;

 private:
  RadioLine(PortChoice choice, std::unique_ptr<link::BusTrace> trace, platform::Clock& clock,
            link::LinkHost& host);

  int number_;
  link::SerialPort port_;
  std::unique_ptr<link::BusTrace> trace_;
  link::BusLink bus_;
};

}  // namespace zn::codeplug_tool
