// The shell's headless run state with a BusLink on a simulated radio, sharing its virtual clock,
// for the parts of the link that draw: the bus error display, the recovery prompt, the radio
// error box, IdentifyRadio and the transmitter indicator.
#pragma once

#include <memory>
#include <string>

#include "link/bus_link.h"
#include "link/serial_port.h"
#include "link/sim_link_fixture.h"
#include "sim/sim_line.h"
#include "sim/sim_radio.h"
#include "sim/sim_serial_device.h"
#include "support/shell_fixture.h"
#include "transfer/shell_link_host.h"

namespace zn::testing {

class SimShellLinkTest : public ShellTest {
 protected:
  SimShellLinkTest()
      : radio(std::make_shared<sim::SimRadio>(RadioWith("776ABCD123", 21))),
        line(std::make_shared<sim::SimLine>(radio)),
        port(clock, SimPortSettings()) {
    port.SetSimFactory(
        [this](std::string_view) { return std::make_unique<sim::SimSerialDevice>(line, clock); });
    port.Enumerate();
    EXPECT_EQ(port.DetectAndOpen(1), 1) << port.last_error();
    link.NormalSpeed();
  }

  void Inject(const sim::Fault& fault) { line->Inject(fault, clock.Now()); }

  // The text of a message box as it stands when the program waits for its answer.
  std::string BoxText() const { return box_text; }
  // Captures the screen at the next key request, then answers with `key`.
  void AnswerBox(std::uint8_t scan) {
    keys.Then([this] { box_text = Screen(); }).Press(platform::BiosKey{0, scan});
  }

  std::shared_ptr<sim::SimRadio> radio;
  std::shared_ptr<sim::SimLine> line;
  link::SerialPort port;
  transfer::ShellLinkHost host{rs};
  link::BusLink link{port, clock, host};
  std::string box_text;
};

}  // namespace zn::testing
