/*
 * Shows a failed bus status as two status lines, preferring the pair that names the port when a
 * port is given and NoAnswerLines has one, and using BusErrorText's pair otherwise.
 */
#include "transfer/bus_error_display.h"

#include "shell/input.h"
#include "shell/messages.h"

namespace zn::transfer {

void ShowBusError(shell::RunState& rs, link::BusStatus status, const PortLabel* port) {
  if (status == link::BusStatus::kOk) return;
  const BusErrorLines lines = BusErrorText(status);
  const auto no_answer = port ? NoAnswerLines(status, *port) : std::nullopt;
  if (no_answer) {
    shell::SetStatusLines(rs, (*no_answer)[0], (*no_answer)[1]);
  } else {
    shell::SetStatusLines(rs, lines.line1, lines.line2);
  }
  shell::ShowStatus(rs, true, false, shell::status::kKept);
  shell::Refresh(rs);
}

}  // namespace zn::transfer
