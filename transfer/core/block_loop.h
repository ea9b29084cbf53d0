// The block loop every radio transfer runs: block after block of the image until the last, a bus
// failure, or a stop the host asks for between two blocks, telling the host around each block.
#pragma once

#include <functional>

#include "link/bus_link.h"
#include "transfer/core/transfer_host.h"
#include "transfer/core/transfer_result.h"

namespace zn::transfer {

// Moves one block: `count` bytes at image offset `offset`, leaving the bus status.
using MoveBlock = std::function<void(int offset, int count)>;

// How many blocks of `block_size` bytes `size` bytes are.
int BlockCount(int size, int block_size);

// The loop over `size` bytes in blocks of `block_size` (the host was told BlocksStarting):
// blocks, blocks_done, and the status kTransferStopped when the host stopped it (otherwise 0; a
// bus failure is the bus's status).
TransferResult RunBlockLoop(link::BusLink& bus, TransferHost& host, TransferKind kind, int size,
                            int block_size, const MoveBlock& move);

}  // namespace zn::transfer
