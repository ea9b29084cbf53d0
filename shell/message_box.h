// The centred four-line pop-up with fixed answer rows, and the numbered messages of ERRORS.DAT
// shown in it.
#pragma once

#include <string_view>

#include "shell/catalogue/boxes.h"
#include "shell/run_state.h"

namespace zn::shell {

// Box types by the answers they take.
enum MessageBoxType : int {
  kBoxContinueQuit = -1,  // F2 CONTINUE, F10 QUIT
  kBoxContinue = 0,       // F2 CONTINUE
  kBoxContinueAbort = 1,  // F2 CONTINUE, F10 ABORT
  kBoxAbort = 3,          // F10 ABORT
  kBoxQuitContinue = 5,   // F2 QUIT, F10 CONTINUE
};

// Shows the box and waits for one of its answers, which it returns; the current key stays as it
// was. The key-up limit of a keyed transmitter closes it with F10, whatever its answers.
KeyCode MessageBox(RunState& rs, std::string_view line1, std::string_view line2,
                   std::string_view line3, std::string_view line4, MessageBoxType type);
// Message n of the error-message file in a MessageBox; returns its answer.
KeyCode ErrorMessageBox(RunState& rs, Box n, MessageBoxType type);

}  // namespace zn::shell
