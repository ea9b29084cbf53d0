// F8 EXECUTE UTILITY: the set-up operation carried out on the codeplug, with the questions asked
// before ZONE/MODE DISPLAY is switched off or the data or HOME mode is deleted, and the boxes
// that tell of a data or HOME mode reset to mode 1.
#pragma once

#include "editor/mode_utility_fields.h"
#include "shell/run_state.h"

namespace zn::editor {

struct Execution {
  enum Kind {
    kDone,       // the codeplug holds the result
    kAbandoned,  // an answer or the model's limit stopped it; the codeplug is as it was
    kRefused,    // a field does not hold a number the operation needs
  };
  Kind kind = kDone;
  ModeUtilityField field = kUtility;  // with kRefused, the field at fault
};

Execution ExecuteModeUtility(shell::RunState& rs, ModeUtilityContext& c);

}  // namespace zn::editor
