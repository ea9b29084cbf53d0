// Reading the codeplug out of the radio on the bus: the READ RADIO CODEPLUG screen and its block
// loop.
#pragma once

#include "codeplug/codeplug_image.h"
#include "codeplug/result_codes.h"
#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::transfer {

// The whole screen: asks first when the codeplug in memory has unsaved changes, reads all 320
// blocks into image.raw and decodes them (DecodeIntoMemory). A failed read is shown with
// ShowRadioError and leaves the decoded records, the codeplug state and the identity as they
// were. Ends with LeaveScreen(caller_set).
void ReadCodeplug(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
                  shell::KeyBarSet caller_set);

// The block loop of transfer/core (ReadRadioImage) with the run state's block size, drawing the
// block line and the progress bar into the body window. 0, the bus status, or 40 for a radio
// that gives no codeplug size. A failure part-way leaves `raw` holding old and new bytes.
codeplug::RadioErrorCode ReadImageFromRadio(shell::RunState& rs, link::BusLink& bus,
                                            codeplug::RawImage& raw);

}  // namespace zn::transfer
