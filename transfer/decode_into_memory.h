// Turning a freshly filled raw image into the codeplug in memory, as reading a radio and getting
// an archive file both do: the decode with its informing boxes, and the identity it sets.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/run_state.h"

namespace zn::transfer {

// Shows "Decoding Codeplug Data. Please Wait." blinking, decodes image.raw and shows the decode's
// findings in the order it made them (error-message boxes 40 to 45, the mode-checksum boxes).
// A result of 0 makes the codeplug unchanged, copies its serial and model numbers into rs and
// redraws the model line; any other result is shown with ShowRadioError and leaves the state
// and the identity as they were. Returns the decode result.
int DecodeIntoMemory(shell::RunState& rs, codeplug::CodeplugImage& image);

}  // namespace zn::transfer
