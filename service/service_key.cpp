/*
 * Waits for one usable key, presenting the screen before each wait and turning an expired edit
 * deadline into KeyTimeout.
 */
#include "service/service_key.h"

#include "shell/input.h"
#include "shell/line_edit.h"

namespace zn::service {

shell::KeyCode ReadServiceKey(shell::RunState& rs) {
  shell::FlushKeys(rs);
  for (;;) {
    rs.display.Present(rs.screen);
    const auto key = rs.keyboard.WaitKey(rs.edit_deadline);
    if (!key) {
      // No deadline is armed, so there is no time-out to report.
      if (!rs.edit_deadline) continue;
      shell::DisarmEditTimeout(rs);
      return shell::KeyTimeout;
    }
    if (const auto code = shell::KeyCodeOf(*key)) return *code;
    shell::Beep(rs);
  }
}

}  // namespace zn::service
