// The transfers' host in the full-screen program: the block line and the progress bar in the body
// window, the prompt and status around the encode, and the clone's bus error display, control-head
// question and adopted identity.
#pragma once

#include "shell/run_state.h"
#include "transfer/core/transfer_host.h"
#include "transfer/transfer_progress.h"

namespace zn::transfer {

class ScreenTransferHost final : public TransferHost {
 public:
  explicit ScreenTransferHost(shell::RunState& rs) : rs_(rs), progress_(rs) {}

  void BlocksStarting(TransferKind kind, int blocks) override;
  void BlockStarting(TransferKind kind, int block, int blocks) override;
  void BlockDone(TransferKind kind, int block, int blocks) override;

  void Encoded(int result) override;
  void ModelNotRead(link::BusStatus status) override;
  bool AcceptOtherControlHead() override;
  void TargetAdopted(const codeplug::CodeplugImage& image) override;

 private:
  shell::RunState& rs_;
  TransferProgress progress_;
};

}  // namespace zn::transfer
