// BLANK BOARD INITIALIZATION: a new logic board has an empty memory. The technician picks the
// model name, model number and range and types the serial number; F8 builds the model's default
// codeplug into the decoded records and writes it into the radio with force, whatever serial
// number the board held.
#pragma once

#include "codeplug/codeplug_image.h"
#include "link/bus_link.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::transfer {

struct BlankBoardOutcome {
  bool written = false;                           // the default codeplug is in the radio
  shell::KeyDone left = shell::KeyDone::kRedraw;  // what leaving did for the key that opened it
};

// The screen, after error-message box 18 was answered with F2 (any other answer ends it at
// once); F8 ends it once the codeplug is written. The caller's key bar (caller_set) is back.
BlankBoardOutcome BlankBoardInit(shell::RunState& rs, link::BusLink& bus,
                                 codeplug::CodeplugImage& image, shell::KeyBarSet caller_set);

}  // namespace zn::transfer
