// Cloning: writing the codeplug in memory into another radio of the same power, band and range,
// which keeps its own serial number and transmitter alignment.
#pragma once

#include "codeplug/codeplug_image.h"
#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::transfer {

// The CLONE RADIO screen. Checks the target radio (power and band characters of the model,
// control head, band byte and range), reads its serial number and its 82 alignment bytes, and
// only when both reads succeed puts them into the codeplug and rs together; the codeplug then
// describes the target and stays marked changed until the write into the target has succeeded.
// Ends with LeaveScreen(caller_set).
void CloneRadio(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
                shell::KeyBarSet caller_set);

}  // namespace zn::transfer
