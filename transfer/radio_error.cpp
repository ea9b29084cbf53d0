#include "transfer/radio_error.h"

#include "shell/message_box.h"

namespace zn::transfer {

void ShowRadioError(shell::RunState& rs, codeplug::RadioErrorCode code) {
  if (code <= codeplug::kNoRadioError) return;
  shell::MessageBox(rs, RadioErrorHeading(code), RadioErrorText(code), "", "", shell::kBoxContinue);
}

}  // namespace zn::transfer
