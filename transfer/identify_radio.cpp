/*
 * Asks the radio for its model and then its serial number, repeats the pair until the bus status
 * is good or the user answers F10, then closes the connection and hands a usable model to the
 * shell.
 */
#include "transfer/identify_radio.h"

#include <optional>
#include <string>

#include "shell/catalogue/boxes.h"
#include "shell/header_identity.h"
#include "shell/message_box.h"

namespace zn::transfer {

void IdentifyRadio(shell::RunState& rs, link::BusLink& link, bool report) {
  std::optional<std::string> model;
  for (;;) {
    model = link.ReadRadioModel();
    if (model) link.ReadRadioSerial();
    // The status is tested after both reads, so a failed serial number read sends the loop back to
    // the model too.
    if (link.status() == link::BusStatus::kOk) break;
    if (shell::ErrorMessageBox(rs, shell::box::kNoRadioResponse, shell::kBoxContinueAbort) ==
        shell::KeyF10) {
      rs.key = shell::KeyF10;  // the calling menu closes
      return;
    }
  }
  if (*model == link::kInvalidModel || *model == link::kBlankModel) {
    link.CloseConnection(link::CloseForm::kRead);
    if (report) {
      shell::ErrorMessageBox(rs, shell::box::kNoValidModelNumber, shell::kBoxContinue);
      rs.key = shell::KeyF10;
    }
    return;
  }
  link.CloseConnection(link::CloseForm::kRead);
  shell::ShowRadioModel(rs, *model);
}

}  // namespace zn::transfer
