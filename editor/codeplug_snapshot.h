// What CANCEL CHANGES of the head-type screen goes back to: the codeplug encoded as it was when
// the screen opened, with the CodeplugState it had then. It lives in a buffer of its own, since
// programming the radio from the screen encodes into the codeplug's RawImage again.
#pragma once

#include <memory>

#include "codeplug/codeplug_image.h"
#include "codeplug/result_codes.h"
#include "shell/run_state.h"

namespace zn::editor {

struct CodeplugSnapshot {
  bool taken = false;  // clear when the encode failed: there is nothing to go back to
  codeplug::RawImage raw{};
  shell::CodeplugState state = shell::NoCodeplug;
};

// Encodes a copy of the codeplug, so the codeplug itself and its RawImage stay as they are.
// Gives the encoder's result: 0, or the code that left the snapshot untaken.
codeplug::RadioErrorCode TakeSnapshot(const codeplug::CodeplugImage& image,
                                      shell::CodeplugState state, CodeplugSnapshot& snapshot);

// Decodes the snapshot into the codeplug: 0, or the decoder's code, in which case the records
// stay as they were. The caller takes the snapshot's state back on 0.
codeplug::RadioErrorCode RestoreSnapshot(const CodeplugSnapshot& snapshot,
                                         codeplug::CodeplugImage& image);

}  // namespace zn::editor
