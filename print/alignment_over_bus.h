// The alignment summary's radio: the model and serial number read over the bus, then the
// alignment block read in service mode.
#pragma once

#include "link/bus_link.h"
#include "print/alignment_summary.h"

namespace zn::print {

RadioAlignmentSource AlignmentOverBus(link::BusLink& bus);

}  // namespace zn::print
