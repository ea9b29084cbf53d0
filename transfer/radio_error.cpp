#include "transfer/radio_error.h"

#include "shell/message_box.h"

namespace zn::transfer {

void ShowRadioError(shell::RunState& rs, int code) {
  if (code <= 0) return;
  shell::MessageBox(rs, RadioErrorHeading(code), RadioErrorText(code), "", "", shell::kBoxContinue);
}

}  // namespace zn::transfer
