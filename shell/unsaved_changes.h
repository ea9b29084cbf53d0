// Work that replaces or drops the codeplug in memory asks first when it holds unsaved changes.
#pragma once

#include "shell/message_box.h"
#include "shell/run_state.h"

namespace zn::shell {

inline constexpr int kUnsavedChangesBox = 5;

// Error-message box 5 when the codeplug has unsaved changes; false when F10 keeps them.
inline bool MayDropCodeplug(RunState& rs) {
  if (rs.codeplug_state != CodeplugChanged) return true;
  return ErrorMessageBox(rs, kUnsavedChangesBox, kBoxContinueAbort) != KeyF10;
}

}  // namespace zn::shell
