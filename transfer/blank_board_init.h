// BLANK BOARD INITIALIZATION: a new logic board has an empty memory. The technician picks the
// model name, model number and range and types the serial number; F8 builds the model's default
// codeplug into the decoded records and writes it into the radio with force, whatever serial
// number the board held.
#pragma once

#include "codeplug/codeplug_image.h"
#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::transfer {

// The screen, after error-message box 18 was answered with F2 (any other answer ends it at
// once). True when the default codeplug was written; ends with LeaveScreen(caller_set).
bool BlankBoardInit(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
                    shell::KeyBarSet caller_set);

}  // namespace zn::transfer
