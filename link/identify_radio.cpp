/*
 * Reads the radio's model and serial number, retrying until both succeed or the user aborts with
 * F10, then stores and draws a valid model.
 */
#include "link/identify_radio.h"

#include <optional>
#include <string>

#include "shell/catalogue/boxes.h"
#include "shell/header.h"
#include "shell/message_box.h"

namespace zn::link {

void IdentifyRadio(shell::RunState& rs, BusLink& link, bool report) {
  std::optional<std::string> model;
  for (;;) {
    model = link.ReadRadioModel();
    if (model) link.ReadRadioSerial();
    // One check covers both reads, and *model below relies on a missing model leaving a status
    // other than kOk.
    if (link.status() == BusStatus::kOk) break;
    if (shell::ErrorMessageBox(rs, shell::box::kNoRadioResponse, shell::kBoxContinueAbort) ==
        shell::KeyF10) {
      rs.key = shell::KeyF10;  // the calling menu closes
      return;
    }
  }
  if (*model == kInvalidModel || *model == kBlankModel) {
    link.CloseConnection(CloseForm::kRead);
    // Without report, the caller's key and model number stay unchanged.
    if (report) {
      shell::ErrorMessageBox(rs, shell::box::kNoValidModelNumber, shell::kBoxContinue);
      rs.key = shell::KeyF10;
    }
    return;
  }
  rs.model_number = *model;
  link.CloseConnection(CloseForm::kRead);
  shell::DrawModelLine(rs);
}

}  // namespace zn::link
