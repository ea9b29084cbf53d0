/*
 * Answers the serial-port check by marking the link unavailable, then showing an error box that
 * takes only F2.
 */
#include "shell/link_services.h"

#include "shell/catalogue/boxes.h"
#include "shell/message_box.h"
#include "shell/run_state.h"

namespace zn::shell {

void NoLinkServices::CheckSerialPort(RunState& rs) {
  rs.link_unavailable = true;
  ErrorMessageBox(rs, box::kNoSerialPort, kBoxContinue);
}

}  // namespace zn::shell
