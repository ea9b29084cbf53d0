// The command line's host of a radio transfer: progress on standard error (a bar redrawn in place
// on a terminal, a line at every tenth otherwise), the notes of the bus's recovery, a stop between
// blocks when SIGINT or SIGTERM came, and the answer to the clone's control-head question from
// the command line.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "link/link_host.h"
#include "transfer/core/transfer_host.h"

namespace zn::codeplug_tool {

class TransferReport final : public transfer::TransferHost {
 public:
  // `take_signal` gives a termination signal that has arrived (and forgets it), or nothing.
  TransferReport(std::ostream& err, bool terminal, std::function<std::optional<int>()> take_signal,
                 bool accept_other_head)
      : err_(err),
        terminal_(terminal),
        take_signal_(std::move(take_signal)),
        accept_other_head_(accept_other_head) {}

  void BlocksStarting(transfer::TransferKind kind, int blocks) override;
  void BlockDone(transfer::TransferKind kind, int block, int blocks) override;
  bool StopRequested() override;
  bool AcceptOtherControlHead() override;

  // A line of its own on standard error, below the bar when one is drawn.
  void Note(std::string_view text);
  // Ends the bar's line, when one is drawn.
  void Finish();

  // The signal that stopped the transfer, 0 when none did.
  int stop_signal() const { return stop_signal_; }
  bool asked_other_head() const { return asked_other_head_; }

 private:
  void DrawBar(int block, int blocks);

  std::ostream& err_;
  bool terminal_;
  std::function<std::optional<int>()> take_signal_;
  bool accept_other_head_;
  std::string_view doing_;
  int tenths_shown_ = 0;
  bool bar_drawn_ = false;
  int stop_signal_ = 0;
  bool asked_other_head_ = false;
};

// The link's host on the command line: the recovery prompt as a note of the report; the rest of
// what the screens show of the link is told by the command's own messages.
class ReportLinkHost final : public link::LinkHost {
 public:
  explicit ReportLinkHost(TransferReport& report) : report_(report) {}
  void ShowRecovery() override;

 private:
  TransferReport& report_;
};

}  // namespace zn::codeplug_tool
