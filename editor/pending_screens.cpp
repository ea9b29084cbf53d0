/*
 * Opens the mode utility screen and reports true; the four other entry points beep, clear the
 * status line, report false and leave the codeplug untouched.
 */
#include "editor/pending_screens.h"

#include "editor/mode_utility_screen.h"
#include "shell/input.h"
#include "shell/messages.h"

namespace zn::editor {
namespace {

bool NotYetHere(shell::RunState& rs) {
  shell::Beep(rs);
  shell::ClearStatus(rs);
  // The false result is what tells a caller that no screen was run.
  return false;
}

}  // namespace

bool OpenMtqScreen(shell::RunState& rs, codeplug::CodeplugImage&, int) {
  return NotYetHere(rs);
}

bool OpenRadioWideScanScreen(shell::RunState& rs, codeplug::CodeplugImage&, int) {
  return NotYetHere(rs);
}

bool OpenSignallingOptions(shell::RunState& rs, codeplug::CodeplugImage&, int) {
  return NotYetHere(rs);
}

bool OpenScanListScreen(shell::RunState& rs, codeplug::CodeplugImage&, int, int) {
  return NotYetHere(rs);
}

bool OpenModeUtility(shell::RunState& rs, codeplug::CodeplugImage& image, int set) {
  ModeUtilityScreen(rs, image, set);
  return true;
}

}  // namespace zn::editor
