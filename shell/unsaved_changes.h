// Work that replaces or drops the codeplug in memory asks first when it holds unsaved changes.
#pragma once

#include "shell/catalogue/boxes.h"
#include "shell/message_box.h"
#include "shell/run_state.h"

namespace zn::shell {

// Reading a radio, getting an archive file, service mode and the alignment summary from the radio
// replace or drop the codeplug: error-message box 5 first when it has unsaved changes; false when
// F10 keeps them.
inline bool MayDropCodeplug(RunState& rs) {
  if (rs.codeplug_state != CodeplugChanged) return true;
  return ErrorMessageBox(rs, box::kUnsavedChanges, kBoxContinueAbort) != KeyF10;
}

}  // namespace zn::shell
