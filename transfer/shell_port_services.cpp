#include "transfer/shell_port_services.h"

#include "shell/catalogue/boxes.h"
#include "shell/message_box.h"
#include "shell/run_state.h"
#include "transfer/bus_error_display.h"

namespace zn::transfer {
namespace {

constexpr std::size_t kBoxWidth = 40;

}  // namespace

std::vector<std::string> WrapText(std::string_view text, std::size_t width, std::size_t lines) {
  std::vector<std::string> out;
  while (!text.empty() && out.size() < lines) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.size() <= width) {
      out.emplace_back(text);
      break;
    }
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    out.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
  }
  return out;
}

// The numbered box says what failed; the driver's own reason (who holds the port, the dialout
// group, the variable naming the device) follows in a box of its own, so the user can act on it.
void ShellPortServices::Unavailable(shell::RunState& rs, shell::Box message) {
  rs.link_unavailable = true;
  shell::ErrorMessageBox(rs, message, shell::kBoxContinue);
  const std::string& reason = port_.last_error();
  if (reason.empty()) return;
  auto lines = WrapText(reason, kBoxWidth, 4);
  lines.resize(4);
  shell::MessageBox(rs, lines[0], lines[1], lines[2], lines[3], shell::kBoxContinue);
}

void ShellPortServices::CheckSerialPort(shell::RunState& rs) {
  rs.link_unavailable = false;
  port_.Close();
  if (port_.Enumerate() == 0) {
    Unavailable(rs, shell::box::kNoSerialPort);
    return;
  }
  const int wanted = rs.config.port;
  if (port_.DetectAndOpen(wanted) != wanted) {
    Unavailable(rs, shell::box::kPortUnavailable);
    return;
  }
  if (port_.SetLine(link::kNormalRate, link::kLineControl7E1) != wanted)
    Unavailable(rs, shell::box::kLineNotSet);
}

void ShellPortServices::SetNormalLine(shell::RunState&) {
  if (port_.open_port() != 0) port_.SetLine(link::kNormalRate, link::kLineControl7E1);
}

bool ShellPortServices::CommunicationsTest(shell::RunState&) {
  return bus_.NormalSpeedEndConnection() == link::BusStatus::kOk;
}

void ShellPortServices::ClosePort(shell::RunState&) {
  port_.Close();
}

void ShellPortServices::ShowMissingDevice(shell::RunState& rs) {
  if (!port_.device_missing()) return;
  const PortLabel label = OpenPortLabel(port_);
  ShowBusError(rs, link::BusStatus::kNoEcho, &label);
}

}  // namespace zn::transfer
