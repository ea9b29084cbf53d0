#include "transfer/screen_transfer_host.h"

#include <string_view>

#include "shell/catalogue/boxes.h"
#include "shell/catalogue/prompts.h"
#include "shell/header_identity.h"
#include "shell/input.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "transfer/bus_error_display.h"
#include "transfer/transfer_screen.h"

namespace zn::transfer {
namespace {

// Where each transfer writes its block line on body row 8, and when its bar moves: a read after
// each block has arrived, a program before each block is sent.
struct BlockLine {
  std::string_view text;
  int column;
  int number_column;
  int count_column;
  int count_width;
  bool advance_before;
};
constexpr int kBlockLineRow = 8;
constexpr BlockLine kReadLine{"Reading Codeplug Block      of   .", 23, 47, 54, 3, false};
constexpr BlockLine kProgramLine{"Programming Codeplug Block      of    .", 21, 49, 56, 2, true};

const BlockLine& LineOf(TransferKind kind) {
  return kind == TransferKind::kRead ? kReadLine : kProgramLine;
}

}  // namespace

void ScreenTransferHost::BlocksStarting(TransferKind kind, int blocks) {
  const BlockLine& line = LineOf(kind);
  progress_.Draw();
  WriteBodyText(rs_, line.column, kBlockLineRow, line.text);
  WriteBodyText(rs_, line.count_column, kBlockLineRow, RightAligned(blocks, line.count_width));
}

void ScreenTransferHost::BlockStarting(TransferKind kind, int block, int blocks) {
  const BlockLine& line = LineOf(kind);
  WriteBodyText(rs_, line.number_column, kBlockLineRow, RightAligned(block, 2));
  shell::Refresh(rs_);
  if (line.advance_before) progress_.Advance(block, blocks);
}

void ScreenTransferHost::BlockDone(TransferKind kind, int block, int blocks) {
  if (!LineOf(kind).advance_before) progress_.Advance(block, blocks);
}

void ScreenTransferHost::Encoded(int result) {
  shell::ClearStatus(rs_);
  if (result == 0) shell::ShowPrompt(rs_, shell::prompt::kPleaseWait);
}

void ScreenTransferHost::ModelNotRead(link::BusStatus status) {
  ShowBusError(rs_, status);
}

bool ScreenTransferHost::AcceptOtherControlHead() {
  const shell::KeyCode answer =
      shell::ErrorMessageBox(rs_, shell::box::kOtherControlHead, shell::kBoxContinueAbort);
  return answer != shell::KeyF10 && answer != shell::KeyEsc;
}

void ScreenTransferHost::TargetAdopted(const codeplug::CodeplugImage& image) {
  shell::TakeRadioSerial(rs_, image.personality);
  rs_.codeplug_state = shell::CodeplugChanged;
}

}  // namespace zn::transfer
