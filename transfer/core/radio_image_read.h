// Reading the codeplug out of the radio on the bus, block by block, without a screen.
#pragma once

#include "codeplug/image_layout.h"
#include "link/bus_link.h"
#include "transfer/core/transfer_host.h"
#include "transfer/core/transfer_result.h"

namespace zn::transfer {

// The model query (which gives the codeplug size), then the connection, the blocks of
// `block_size` bytes into `raw` and the connection's close in its read form. The status is 0,
// the bus status, 40 for a radio that gives no codeplug size, or kTransferStopped when the host
// asked to stop between blocks (the connection is closed all the same). A read that does not end
// done leaves `raw` holding old and new bytes.
TransferResult ReadRadioImage(link::BusLink& bus, codeplug::RawImage& raw, TransferHost& host,
                              int block_size);

}  // namespace zn::transfer
