// What a radio transfer tells its caller and asks of it while it runs, so that the transfers run
// without a terminal: the screens draw the block line and the progress bar from these calls and
// ask their questions in boxes; the command line prints its progress and takes its answers from
// its options. Every call has a default that shows nothing and answers no.
#pragma once

#include "codeplug/codeplug_image.h"
#include "link/bus_status.h"

namespace zn::transfer {

enum class TransferKind { kRead, kProgram };

class TransferHost {
 public:
  virtual ~TransferHost() = default;

  // The block loop of `kind` begins, over `blocks` blocks.
  virtual void BlocksStarting(TransferKind /*kind*/, int /*blocks*/) {}
  // Around each block (1 to blocks): before it travels, and after it travelled, well or not.
  virtual void BlockStarting(TransferKind /*kind*/, int /*block*/, int /*blocks*/) {}
  virtual void BlockDone(TransferKind /*kind*/, int /*block*/, int /*blocks*/) {}
  // Asked between two blocks: true ends the loop there.
  virtual bool StopRequested() { return false; }

  // The codeplug was encoded for programming, with this result (0 when it can be sent).
  virtual void Encoded(int /*result*/) {}
  // Clone: the target radio's model could not be read (the bus status it left).
  virtual void ModelNotRead(link::BusStatus /*status*/) {}
  // Clone: the target radio has another control head than the codeplug; true clones anyway.
  virtual bool AcceptOtherControlHead() { return false; }
  // Clone: the codeplug now carries the target's serial number and alignment, and is not yet in
  // the target.
  virtual void TargetAdopted(const codeplug::CodeplugImage& /*image*/) {}
};

}  // namespace zn::transfer
