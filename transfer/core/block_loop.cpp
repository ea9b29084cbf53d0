/*
 * Moves an image block by block through the caller's move function and counts the blocks that
 * succeeded.
 */
#include "transfer/core/block_loop.h"

#include <algorithm>

namespace zn::transfer {

// Rounds up, so a rest counts as a block: 20 bytes in blocks of 8 give 27 / 8 = 3, the last moving
// 4 bytes.
int BlockCount(int size, int block_size) {
  return (size + block_size - 1) / block_size;
}

TransferResult RunBlockLoop(link::BusLink& bus, TransferHost& host, TransferKind kind, int size,
                            int block_size, const MoveBlock& move) {
  TransferResult result;
  result.blocks = BlockCount(size, block_size);
  bool stop = false;
  int offset = 0;
  do {
    const int block = offset / block_size + 1;
    host.BlockStarting(kind, block, result.blocks);
    move(offset, std::min(block_size, size - offset));
    if (bus.status() == link::BusStatus::kOk) ++result.blocks_done;
    host.BlockDone(kind, block, result.blocks);
    offset += block_size;
    // The host is asked only after a good block with more to come.
    stop = bus.status() == link::BusStatus::kOk && offset < size && host.StopRequested();
  } while (bus.status() == link::BusStatus::kOk && offset < size && !stop);
  if (stop) result.status = kTransferStopped;
  return result;
}

}  // namespace zn::transfer
