/*
 * Forwards each request to its screen and turns the outcome into the answer whether the caller
 * must draw itself again.
 */
#include "editor/further_screens.h"

#include "editor/mode_utility_screen.h"
#include "editor/mtq_screen.h"
#include "editor/scan_list_screen.h"
#include "editor/scan_options_screen.h"
#include "editor/signalling_screen.h"

namespace zn::editor {

bool OpenMtqScreen(shell::RunState& rs, codeplug::CodeplugImage& image, shell::KeyBarSet set) {
  // The only opener here that can give false, since it passes on the answer of MtqScreen itself.
  return MtqScreen(rs, image, set);
}

bool OpenRadioWideScanScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                             shell::KeyBarSet set) {
  RadioWideScanScreen(rs, image, set);
  return true;
}

bool OpenSignallingOptions(shell::RunState& rs, codeplug::CodeplugImage& image,
                           shell::KeyBarSet set) {
  SignallingScreen(rs, image, set);
  return true;
}

bool OpenScanListScreen(shell::RunState& rs, codeplug::CodeplugImage& image, int mode,
                        shell::KeyBarSet set) {
  // The mode number goes through as given; no range check is made here.
  ScanListScreen(rs, image, mode, set);
  return true;
}

bool OpenModeUtility(shell::RunState& rs, codeplug::CodeplugImage& image, shell::KeyBarSet set) {
  ModeUtilityScreen(rs, image, set);
  return true;
}

}  // namespace zn::editor
