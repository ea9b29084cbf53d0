#include "transfer/identify_radio.h"

#include <optional>
#include <string>

#include "shell/header_identity.h"
#include "shell/message_box.h"

namespace zn::transfer {
namespace {

constexpr int kNoRadioBox = 13;       // the radio did not answer: retry or give up
constexpr int kInvalidModelBox = 16;  // the radio's model cannot be serviced

}  // namespace

void IdentifyRadio(shell::RunState& rs, link::BusLink& link, bool report) {
  std::optional<std::string> model;
  for (;;) {
    model = link.ReadRadioModel();
    if (model) link.ReadRadioSerial();
    if (link.status() == link::BusStatus::kOk) break;
    shell::ErrorMessageBox(rs, kNoRadioBox, shell::kBoxContinueAbort);
    if (rs.key == shell::KeyF10) return;
  }
  if (*model == link::kInvalidModel || *model == link::kBlankModel) {
    link.CloseConnection(link::CloseForm::kRead);
    if (report) {
      shell::ErrorMessageBox(rs, kInvalidModelBox, shell::kBoxContinue);
      rs.key = shell::KeyF10;
    }
    return;
  }
  link.CloseConnection(link::CloseForm::kRead);
  shell::ShowRadioModel(rs, *model);
}

}  // namespace zn::transfer
