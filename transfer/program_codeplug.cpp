#include "transfer/program_codeplug.h"

#include <string_view>

#include "codeplug/raw_image.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/status_messages.h"
#include "shell/input.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "transfer/core/radio_image_write.h"
#include "transfer/radio_error.h"
#include "transfer/screen_transfer_host.h"
#include "transfer/transfer_screen.h"

namespace zn::transfer {
namespace {

struct VariantScreen {
  shell::KeyBarSet set;
  std::string_view tag;
};
constexpr VariantScreen kGetSaveScreen{shell::keybar::get_save::kProgram, ":PGM CPLUG"};
constexpr VariantScreen kControlHeadScreen{shell::keybar::kBlank, ":PROGRAM CODEPLUG"};
constexpr std::string_view kProgramTitle = "PROGRAM RADIO CODEPLUG";
constexpr int kTitleColumn = 29;

}  // namespace

codeplug::RadioErrorCode WriteImageToRadio(shell::RunState& rs, link::BusLink& bus,
                                           const codeplug::RawImage& raw, bool force) {
  ScreenTransferHost host(rs);
  return RadioErrorOf(WriteRadioImage(bus, raw, rs.radio_serial, force, host,
                                      TransferBlockSize(rs.program_block_divisor))
                          .status);
}

void ProgramCodeplug(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
                     shell::KeyBarSet caller_set, ProgramVariant variant) {
  const VariantScreen& screen =
      variant == ProgramVariant::kGetSave ? kGetSaveScreen : kControlHeadScreen;
  const TransferScreen entered(rs, screen.set, screen.tag, caller_set, kProgramTitle, kTitleColumn);
  codeplug::BlankRawImage(image.raw);
  if (rs.codeplug_state == shell::NoCodeplug) {
    if (variant == ProgramVariant::kGetSave) {
      shell::ErrorMessageBox(rs, shell::box::kNoCodeplugToProgram, shell::kBoxContinue);
    }
  } else {
    shell::ShowStatus(rs, true, false, shell::status::kDecodingCodeplug);
    shell::Refresh(rs);
    EncodeAndWrite(rs, bus, image);
  }
}

void EncodeAndWrite(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image) {
  ScreenTransferHost host(rs);
  const TransferResult result =
      ProgramImage(bus, image, rs.radio_serial, host, TransferBlockSize(rs.program_block_divisor));
  if (result.done()) {
    rs.codeplug_state = shell::CodeplugUnchanged;
  } else {
    ShowRadioError(rs, RadioErrorOf(result.status));
  }
}

}  // namespace zn::transfer
