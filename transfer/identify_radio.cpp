#include "transfer/identify_radio.h"

#include <optional>
#include <string>

#include "shell/catalogue/boxes.h"
#include "shell/header_identity.h"
#include "shell/message_box.h"

namespace zn::transfer {

bool IdentifyRadio(shell::RunState& rs, link::BusLink& link, bool report) {
  std::optional<std::string> model;
  for (;;) {
    model = link.ReadRadioModel();
    if (model) link.ReadRadioSerial();
    if (link.status() == link::BusStatus::kOk) break;
    if (shell::ErrorMessageBox(rs, shell::box::kNoRadioResponse, shell::kBoxContinueAbort) ==
        shell::KeyF10) {
      return false;
    }
  }
  if (*model == link::kInvalidModel || *model == link::kBlankModel) {
    link.CloseConnection(link::CloseForm::kRead);
    if (!report) return true;
    shell::ErrorMessageBox(rs, shell::box::kNoValidModelNumber, shell::kBoxContinue);
    return false;
  }
  link.CloseConnection(link::CloseForm::kRead);
  shell::ShowRadioModel(rs, *model);
  return true;
}

}  // namespace zn::transfer
