#include "transfer/program_codeplug.h"

#include <algorithm>
#include <span>
#include <string>

#include "codeplug/codeplug_codec.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "transfer/radio_error.h"
#include "transfer/transfer_progress.h"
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

constexpr std::string_view kBlockLine = "Programming Codeplug Block      of    .";
constexpr int kBlockLineColumn = 21;
constexpr int kBlockLineRow = 8;
constexpr int kBlockNumberColumn = 49;
constexpr int kBlockCountColumn = 56;

// The serial-number check: 0 to go on, else the code that ends the write.
codeplug::RadioErrorCode CheckSerial(shell::RunState& rs, link::BusLink& bus, bool force) {
  if (bus.CheckRadioSerial(rs.radio_serial)) return codeplug::kNoRadioError;
  if (bus.status() != link::BusStatus::kOk) return RadioErrorOf(bus.status());
  return force ? codeplug::kNoRadioError : codeplug::kSerialNumberMismatch;
}

}  // namespace

codeplug::RadioErrorCode WriteImageToRadio(shell::RunState& rs, link::BusLink& bus,
                                           const codeplug::RawImage& raw, bool force) {
  // The size is fixed, so the size code 40 of a radio that reports none cannot arise here.
  const int size = static_cast<int>(codeplug::kImageSize);
  if (const auto refused = CheckSerial(rs, bus, force); refused != 0) return refused;

  bus.OpenConnection();
  const int block_size = TransferBlockSize(rs.program_block_divisor);
  const int blocks = (size + block_size - 1) / block_size;
  TransferProgress progress(rs);
  progress.Draw();
  WriteBodyText(rs, kBlockLineColumn, kBlockLineRow, kBlockLine);
  WriteBodyText(rs, kBlockCountColumn, kBlockLineRow, RightAligned(blocks, 2));

  int offset = 0;
  do {
    const int block = offset / block_size + 1;
    WriteBodyText(rs, kBlockNumberColumn, kBlockLineRow, RightAligned(block, 2));
    shell::Refresh(rs);
    const int count = std::min(block_size, size - offset);
    progress.Advance(block, blocks);
    bus.WriteCodeplugBlock(offset, std::span(raw).subspan(static_cast<std::size_t>(offset),
                                                          static_cast<std::size_t>(count)));
    offset += block_size;
  } while (bus.status() == link::BusStatus::kOk && offset < size);
  // A failed block leaves the connection as it stands: the radio holds a part-written codeplug
  // and the next radio operation starts again from normal speed.
  if (bus.status() != link::BusStatus::kOk) return RadioErrorOf(bus.status());
  bus.CloseConnection(link::CloseForm::kProgram);
  return RadioErrorOf(bus.status());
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
  const codeplug::RadioErrorCode encoded = codeplug::EncodeCodeplug(image);
  shell::ClearStatus(rs);
  if (encoded != 0) {
    ShowRadioError(rs, encoded);
    return;
  }
  shell::ShowPrompt(rs, shell::prompt::kPleaseWait);
  const codeplug::RadioErrorCode status = WriteImageToRadio(rs, bus, image.raw, false);
  if (status != 0) {
    ShowRadioError(rs, status);
  } else {
    rs.codeplug_state = shell::CodeplugUnchanged;
  }
}

}  // namespace zn::transfer
