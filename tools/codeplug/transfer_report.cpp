/*
 * Writes progress to one stream, as a bar redrawn in place or as a line per tenth, depending on
 * the terminal flag. BlocksStarting resets the tenths that BlockDone counts up. A drawn bar leaves
 * its line open, so Note calls Finish before writing its text.
 */
#include "tools/codeplug/transfer_report.h"

#include <cstdio>

namespace zn::codeplug_tool {
namespace {

constexpr int kBarCells = 40;

}  // namespace

void TransferReport::BlocksStarting(transfer::TransferKind kind, int blocks) {
  doing_ = kind == transfer::TransferKind::kRead ? "reading" : "programming";
  tenths_shown_ = 0;
  if (terminal_) DrawBar(0, blocks);
}

void TransferReport::BlockDone(transfer::TransferKind, int block, int blocks) {
  if (terminal_) {
    DrawBar(block, blocks);
    return;
  }
  // With 320 blocks, block 32 reaches tenth 1; with 5 blocks, block 1 reaches tenth 2, so the loop
  // prints 10% and 20%.
  const int tenths = blocks > 0 ? 10 * block / blocks : 10;
  for (; tenths_shown_ < tenths; ++tenths_shown_) {
    const int shown = (tenths_shown_ + 1) * blocks / 10;
    err_ << doing_ << ": " << (tenths_shown_ + 1) * 10 << "% (" << shown << " of " << blocks
         << " blocks)\n";
  }
  err_.flush();
}

void TransferReport::DrawBar(int block, int blocks) {
  // Block 80 of 320 fills 10 cells; a block outside 0 to blocks would make one of the lengths
  // below negative.
  const int cells = blocks > 0 ? kBarCells * block / blocks : kBarCells;
  char counts[48];
  std::snprintf(counts, sizeof counts, "] %3d%%  %d of %d blocks",
                blocks > 0 ? 100 * block / blocks : 100, block, blocks);
  err_ << "\r" << doing_ << " [" << std::string(static_cast<std::size_t>(cells), '#')
       << std::string(static_cast<std::size_t>(kBarCells - cells), '.') << counts;
  err_.flush();
  bar_drawn_ = true;
}

bool TransferReport::StopRequested() {
  if (stop_signal_ != 0) return true;
  // Taking a signal forgets it, so it is kept in stop_signal_ and later calls still return true.
  if (const std::optional<int> signal = take_signal_ ? take_signal_() : std::nullopt) {
    stop_signal_ = *signal;
  }
  return stop_signal_ != 0;
}

bool TransferReport::AcceptOtherControlHead() {
  asked_other_head_ = true;
  return accept_other_head_;
}

void TransferReport::Note(std::string_view text) {
  Finish();
  err_ << "zn410-codeplug: " << text << "\n";
  err_.flush();
}

void TransferReport::Finish() {
  if (bar_drawn_) err_ << "\n";
  bar_drawn_ = false;
}

void ReportLinkHost::ShowRecovery() {
  report_.Note("Attempting Serial Bus Recovery.");
}

}  // namespace zn::codeplug_tool
