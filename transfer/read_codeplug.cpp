#include "transfer/read_codeplug.h"

#include <string_view>

#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/messages.h"
#include "shell/unsaved_changes.h"
#include "transfer/core/radio_image_read.h"
#include "transfer/decode_into_memory.h"
#include "transfer/radio_error.h"
#include "transfer/screen_transfer_host.h"
#include "transfer/transfer_screen.h"

namespace zn::transfer {
namespace {

constexpr std::string_view kReadTag = ":READ CODEPLUG";
constexpr std::string_view kReadTitle = "READ RADIO CODEPLUG";
constexpr int kTitleColumn = 30;

}  // namespace

codeplug::RadioErrorCode ReadImageFromRadio(shell::RunState& rs, link::BusLink& bus,
                                            codeplug::RawImage& raw) {
  ScreenTransferHost host(rs);
  return RadioErrorOf(
      ReadRadioImage(bus, raw, host, TransferBlockSize(rs.read_block_divisor)).status);
}

void ReadCodeplug(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
                  shell::KeyBarSet caller_set) {
  const TransferScreen screen(rs, shell::keybar::get_save::kRead, kReadTag, caller_set, kReadTitle,
                              kTitleColumn);
  if (shell::MayDropCodeplug(rs)) {
    shell::ShowPrompt(rs, shell::prompt::kPleaseWait);
    const codeplug::RadioErrorCode status = ReadImageFromRadio(rs, bus, image.raw);
    if (status != codeplug::kNoRadioError) {
      ShowRadioError(rs, status);
    } else {
      DecodeIntoMemory(rs, image);
    }
  }
}

}  // namespace zn::transfer
