/*
 * Lets the caller proceed unless the codeplug has unsaved changes and box 5 is answered with
 * anything but F2.
 */
#include "service/service_mode_question.h"

#include "shell/message_box.h"

namespace zn::service {
namespace {

constexpr int kUnsavedChangesBox = 5;

}  // namespace

bool MayEnterServiceMode(shell::RunState& rs) {
  if (rs.codeplug_state != shell::CodeplugChanged) return true;
  return shell::ErrorMessageBox(rs, kUnsavedChangesBox, shell::kBoxContinueAbort) == shell::KeyF2;
}

}  // namespace zn::service
