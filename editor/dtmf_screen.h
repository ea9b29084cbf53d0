// DTMF SIGNALING OPTIONS: the individual and group IDs, telephone interconnect, the call options
// and the decode and acknowledge settings of the DTMF system, edited in the decoded codeplug.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::editor {

// Called by the signalling screen with its set 5, after the DTMF defaults; ends with
// the caller's key bar (caller_set) back, and returns what it did for the key that opened it.
shell::KeyDone DtmfScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                          shell::KeyBarSet caller_set);

}  // namespace zn::editor
