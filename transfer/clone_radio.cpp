/*
 * Puts the clone screen around CloneImage. With a codeplug in memory, the run state supplies the
 * model number and block size, and a ScreenTransferHost stands between the transfer and the
 * screen. A finished clone marks the codeplug unchanged, a failure is shown as a radio error, and
 * a cancelled one ends without a message and leaves the state as it is.
 */
#include "transfer/clone_radio.h"

#include <string_view>

#include "codeplug/raw_image.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "transfer/core/radio_clone.h"
#include "transfer/radio_error.h"
#include "transfer/screen_transfer_host.h"
#include "transfer/transfer_screen.h"

namespace zn::transfer {
namespace {

constexpr std::string_view kCloneTag = ":CLONE RADIO";
constexpr std::string_view kCloneTitle = "CLONE RADIO";
constexpr int kTitleColumn = 34;

void Clone(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image) {
  shell::ShowPrompt(rs, shell::prompt::kPleaseWait);
  ScreenTransferHost host(rs);
  const TransferResult result =
      CloneImage(bus, image, rs.model_number, host, TransferBlockSize(rs.program_block_divisor));
  if (result.done()) {
    rs.codeplug_state = shell::CodeplugUnchanged;
  } else if (!result.cancelled) {
    ShowRadioError(rs, RadioErrorOf(result.status));
  }
}

}  // namespace

void CloneRadio(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
                shell::KeyBarSet caller_set) {
  // This comes before the test for a codeplug, so it happens even when there is nothing to clone.
  codeplug::BlankRawImage(image.raw);
  const TransferScreen screen(rs, shell::keybar::get_save::kClone, kCloneTag, caller_set,
                              kCloneTitle, kTitleColumn);
  if (rs.codeplug_state == shell::NoCodeplug) {
    shell::ErrorMessageBox(rs, shell::box::kNoCodeplugToClone, shell::kBoxContinue);
  } else {
    Clone(rs, bus, image);
  }
}

}  // namespace zn::transfer
