// How a radio transfer ended: done, failed with a radio error number, stopped between blocks at
// the host's request, or called off by the host's answer to a question.
#pragma once

namespace zn::transfer {

// The status of a transfer stopped between blocks. No radio error has this number; the radio
// error box would read "Operation Was Aborted" for it.
inline constexpr int kTransferStopped = 98;

struct TransferResult {
  int status = 0;          // 0, a radio error number (codeplug/result_codes.h) or kTransferStopped
  bool cancelled = false;  // the host answered a question with no; nothing was written
  int blocks = 0;          // the block loop's count, 0 when the loop never began
  int blocks_done = 0;     // blocks that travelled whole

  bool done() const { return status == 0 && !cancelled; }
  bool stopped() const { return status == kTransferStopped; }
};

}  // namespace zn::transfer
