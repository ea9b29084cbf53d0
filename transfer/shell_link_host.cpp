#include "transfer/shell_link_host.h"

#include "shell/catalogue/status_messages.h"
#include "shell/input.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "transfer/bus_error_display.h"

namespace zn::transfer {
namespace {

constexpr std::string_view kRecovery = "Attempting Serial Bus Recovery.";

}  // namespace

void ShellLinkHost::ShowAccessing() {
  shell::ShowStatus(rs_, true, false, shell::status::kAccessingSerialBus);
}

void ShellLinkHost::ClearStatus() {
  shell::ShowStatus(rs_, false, false, shell::status::kClear);
}

void ShellLinkHost::ShowRecovery() {
  shell::SetPromptLines(rs_, kRecovery, "");
  shell::ShowPrompt(rs_, shell::prompt::kKept);
  shell::Beep(rs_);
  shell::Refresh(rs_);
}

void ShellLinkHost::ClearPrompt() {
  shell::ShowPrompt(rs_, shell::prompt::kClear);
}

void ShellLinkHost::ShowBusError(link::BusStatus status) {
  const int n = port_ ? port_->open_port() : 0;
  if (n == 0) {
    transfer::ShowBusError(rs_, status);
    return;
  }
  const PortLabel label{n, port_->DeviceName(n), port_->VariableName(n),
                        port_->UsesDefaultDevice(n)};
  transfer::ShowBusError(rs_, status, &label);
}

void ShellLinkHost::TellWriteFailed() {
  shell::ErrorMessageBox(rs_, shell::box::kUnsavedChanges, shell::kBoxContinue);
}

void ShellLinkHost::ServiceModeEntered() {
  rs_.codeplug_state = shell::NoCodeplug;
}

}  // namespace zn::transfer
