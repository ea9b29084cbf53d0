// The alignment block to and from the radio. Reading opens the service connection the
// adjustment screens work in; writing seals the block with a fresh checksum first.
#pragma once

#include "link/bus_status.h"
#include "service/alignment_block.h"
#include "service/service_radio.h"

namespace zn::service {

// Normal speed, AccessRadio (a failure stops here), fast speed when allowed, EnterServiceMode,
// test point 0 in mode 2, then the 69 bytes at B63Bh in reads of 8. The status is the link's.
link::BusStatus ReadAlignmentBlock(ServiceRadio& radio, AlignmentBlock& block);

// Recomputes byte 68 and writes the 69 bytes at B63Bh in writes of 16 (a failure shows
// error-message box 5, as every block write does).
link::BusStatus WriteAlignmentBlock(ServiceRadio& radio, AlignmentBlock& block);

}  // namespace zn::service
