// The link's host in the running program: the shell's status and prompt areas, its beep and
// error boxes, and the run state's codeplug state.
#pragma once

#include "link/link_host.h"
#include "link/serial_port.h"
#include "shell/run_state.h"

namespace zn::transfer {

class ShellLinkHost final : public link::LinkHost {
 public:
  // With `port`, a bus error on which nothing answered names the port and its device.
  explicit ShellLinkHost(shell::RunState& rs, const link::SerialPort* port = nullptr)
      : rs_(rs), port_(port) {}

  void ShowAccessing() override;
  void ClearStatus() override;
  void ShowRecovery() override;
  void ClearPrompt() override;
  void ShowBusError(link::BusStatus status) override;
  void TellWriteFailed() override;
  void ServiceModeEntered() override;

 private:
  shell::RunState& rs_;
  const link::SerialPort* port_;
};

}  // namespace zn::transfer
