#include "transfer/read_codeplug.h"

#include <algorithm>
#include <span>
#include <string>

#include "codeplug/result_codes.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/unsaved_changes.h"
#include "transfer/decode_into_memory.h"
#include "transfer/radio_error.h"
#include "transfer/transfer_progress.h"
#include "transfer/transfer_screen.h"

namespace zn::transfer {
namespace {

constexpr std::string_view kReadTag = ":READ CODEPLUG";
constexpr std::string_view kReadTitle = "READ RADIO CODEPLUG";
constexpr int kTitleColumn = 30;

constexpr std::string_view kBlockLine = "Reading Codeplug Block      of   .";
constexpr int kBlockLineColumn = 23;
constexpr int kBlockLineRow = 8;
constexpr int kBlockNumberColumn = 47;
constexpr int kBlockCountColumn = 54;

codeplug::RadioErrorCode StatusNumberOf(const link::BusLink& bus) {
  return RadioErrorOf(bus.status());
}

}  // namespace

codeplug::RadioErrorCode ReadImageFromRadio(shell::RunState& rs, link::BusLink& bus,
                                            codeplug::RawImage& raw) {
  const std::optional<std::size_t> reported = bus.CodeplugSize();
  if (!reported) return StatusNumberOf(bus);
  const int size = static_cast<int>(std::min(*reported, codeplug::kImageSize));
  if (size == 0) return codeplug::kInvalidSizeCode;

  const int block_size = TransferBlockSize(rs.read_block_divisor);
  const int blocks = (size + block_size - 1) / block_size;
  TransferProgress progress(rs);
  progress.Draw();
  WriteBodyText(rs, kBlockLineColumn, kBlockLineRow, kBlockLine);
  WriteBodyText(rs, kBlockCountColumn, kBlockLineRow, RightAligned(blocks, 3));

  bus.OpenConnection();
  int offset = 0;
  do {
    const int block = offset / block_size + 1;
    WriteBodyText(rs, kBlockNumberColumn, kBlockLineRow, RightAligned(block, 2));
    shell::Refresh(rs);
    const int count = std::min(block_size, size - offset);
    bus.ReadCodeplugBlock(offset, std::span(raw).subspan(static_cast<std::size_t>(offset),
                                                         static_cast<std::size_t>(count)));
    progress.Advance(block, blocks);
    offset += block_size;
  } while (bus.status() == link::BusStatus::kOk && offset < size);
  bus.CloseConnection(link::CloseForm::kRead);
  return StatusNumberOf(bus);
}

void ReadCodeplug(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
                  shell::KeyBarSet caller_set) {
  const TransferScreen screen(rs, shell::keybar::get_save::kRead, kReadTag, caller_set, kReadTitle,
                              kTitleColumn);
  if (shell::MayDropCodeplug(rs)) {
    shell::ShowPrompt(rs, shell::prompt::kPleaseWait);
    const codeplug::RadioErrorCode status = ReadImageFromRadio(rs, bus, image.raw);
    if (status != 0) {
      ShowRadioError(rs, status);
    } else {
      DecodeIntoMemory(rs, image);
    }
  }
}

}  // namespace zn::transfer
