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
  const PortLabel label = port_ ? OpenPortLabel(*port_) : PortLabel{};
  transfer::ShowBusError(rs_, status, label.number != 0 ? &label : nullptr);
}

void ShellLinkHost::TellWriteFailed() {
  shell::ErrorMessageBox(rs_, shell::box::kUnsavedChanges, shell::kBoxContinue);
}

void ShellLinkHost::ServiceModeEntered() {
  rs_.codeplug_state = shell::NoCodeplug;
}

}  // namespace zn::transfer
