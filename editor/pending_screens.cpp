#include "editor/pending_screens.h"

#include "editor/mtq_screen.h"
#include "editor/scan_list_screen.h"
#include "editor/scan_options_screen.h"
#include "editor/signalling_screen.h"
#include "shell/input.h"
#include "shell/messages.h"

namespace zn::editor {
namespace {

bool NotYetHere(shell::RunState& rs) {
  shell::Beep(rs);
  shell::ClearStatus(rs);
  return false;
}

}  // namespace

bool OpenMtqScreen(shell::RunState& rs, codeplug::CodeplugImage& image, int set) {
  return MtqScreen(rs, image, set);
}

bool OpenRadioWideScanScreen(shell::RunState& rs, codeplug::CodeplugImage& image, int set) {
  RadioWideScanScreen(rs, image, set);
  return true;
}

bool OpenSignallingOptions(shell::RunState& rs, codeplug::CodeplugImage& image, int set) {
  SignallingScreen(rs, image, set);
  return true;
}

bool OpenScanListScreen(shell::RunState& rs, codeplug::CodeplugImage& image, int mode, int set) {
  ScanListScreen(rs, image, mode, set);
  return true;
}

bool OpenModeUtility(shell::RunState& rs, codeplug::CodeplugImage&, int) {
  return NotYetHere(rs);
}

}  // namespace zn::editor
