// Programming a codeplug into the radio on the bus, block by block, without a screen: the
// serial-number check that refuses another radio, and the encode that comes first.
#pragma once

#include <string_view>

#include "codeplug/codeplug_image.h"
#include "link/bus_link.h"
#include "transfer/core/transfer_host.h"
#include "transfer/core/transfer_result.h"

namespace zn::transfer {

// The serial-number check against `serial` (the codeplug's), the connection and the blocks of
// `block_size` bytes of `raw`, then the connection's close in its program form. The status is 0,
// the bus status, 30 for a radio with another serial number (unless `force`; nothing is then
// written), or kTransferStopped when the host asked to stop between blocks. After a failure or a
// stop inside the loop the connection is left as it stands: the radio holds a part-written
// codeplug, and the next radio operation starts again from normal speed.
TransferResult WriteRadioImage(link::BusLink& bus, const codeplug::RawImage& raw,
                               std::string_view serial, bool force, TransferHost& host,
                               int block_size);

// Encodes the decoded records into image.raw (telling the host the result) and, when that
// succeeds, writes it into the radio, which must carry `serial`.
TransferResult ProgramImage(link::BusLink& bus, codeplug::CodeplugImage& image,
                            std::string_view serial, TransferHost& host, int block_size);

}  // namespace zn::transfer
