// The BOARD REPLACEMENT MENU (SERVICE MENU F6): the guided procedure for each board of the radio.
// A new logic board is blank, so its procedure starts with BLANK BOARD INITIALIZATION.
#pragma once

#include "codeplug/codeplug_image.h"
#include "link/bus_link.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::service {

// `image` is the run's codeplug, which blank-board initialization replaces. Runs until it is left;
// the caller's key bar (caller_set) is back, and what leaving did is returned.
shell::KeyDone BoardReplacementMenu(shell::RunState& rs, link::BusLink& bus,
                                    codeplug::CodeplugImage& image, shell::KeyBarSet caller_set);

}  // namespace zn::service
