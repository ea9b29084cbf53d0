// PROGRAM RADIO on the head-type screen (F8 twice): the program-radio flow in its control-head
// form. The screen is given the flow as a function so that tests can stand in for the radio.
#pragma once

#include <functional>

#include "codeplug/codeplug_image.h"
#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::editor {

using ProgramRadio = std::function<void(shell::RunState& rs, codeplug::CodeplugImage& image,
                                        shell::KeyBarSet caller_set)>;

// Programs the radio on `bus`, which must outlive the function.
ProgramRadio ProgramOverBus(link::BusLink& bus);

}  // namespace zn::editor
