// What the shell needs from the radio link, which sits above it: the serial-port check, the line
// setting, the communications test and closing the port. The program hands its implementation to
// the shell through RunState.
#pragma once

namespace zn::shell {

struct RunState;

class LinkServices {
 public:
  virtual ~LinkServices() = default;
  // Close, count the serial ports, open the configured one, set the bus line; on failure set
  // rs.link_unavailable and show the matching error box (3, 4 or 83).
  virtual void CheckSerialPort(RunState& rs) = 0;
  // The bus line at normal speed (952 bit/s, 7E1) on the open port.
  virtual void SetNormalLine(RunState& rs) = 0;
  // Normal speed and EndConnection; true when it completed without a bus error (a bus error is
  // shown by the link itself).
  virtual bool CommunicationsTest(RunState& rs) = 0;
  virtual void ClosePort(RunState& rs) = 0;
  // When the open port's device has gone away and not come back, the two status lines that say
  // so and name it; nothing otherwise. For a flow's error box, which clears the status lines.
  virtual void ShowMissingDevice(RunState&) {}
};

// For a program built without a radio link: every port check fails as "no serial port".
class NoLinkServices final : public LinkServices {
 public:
  void CheckSerialPort(RunState& rs) override;
  void SetNormalLine(RunState&) override {}
  bool CommunicationsTest(RunState&) override { return false; }
  void ClosePort(RunState&) override {}
};

}  // namespace zn::shell
