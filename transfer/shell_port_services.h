// The shell's view of the serial port and the bus: the start-up port check, the line setting,
// the communications test and closing, over the program's SerialPort and BusLink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link/bus_link.h"
#include "link/serial_port.h"
#include "shell/catalogue/boxes.h"
#include "shell/link_services.h"

namespace zn::transfer {

class ShellPortServices final : public shell::LinkServices {
 public:
  ShellPortServices(link::SerialPort& port, link::BusLink& bus) : port_(port), bus_(bus) {}

  void CheckSerialPort(shell::RunState& rs) override;
  void SetNormalLine(shell::RunState& rs) override;
  bool CommunicationsTest(shell::RunState& rs) override;
  void ClosePort(shell::RunState& rs) override;
  void ShowMissingDevice(shell::RunState& rs) override;

 private:
  void Unavailable(shell::RunState& rs, shell::Box message);

  link::SerialPort& port_;
  link::BusLink& bus_;
};

// `text` in lines of at most `width` characters, broken at blanks where it can be.
std::vector<std::string> WrapText(std::string_view text, std::size_t width, std::size_t lines);

}  // namespace zn::transfer
