#include "shell/link_services.h"

#include "shell/message_box.h"
#include "shell/run_state.h"

namespace zn::shell {

void NoLinkServices::CheckSerialPort(RunState& rs) {
  rs.link_unavailable = true;
  ErrorMessageBox(rs, 3, kBoxContinue);
}

}  // namespace zn::shell
