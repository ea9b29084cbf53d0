// The screens that the radio-wide and mode screens open: the MTQ table, the radio-wide scan
// options, the signalling options, a mode's scan list and the mode utility. Each gives true when
// a screen ran (so the caller draws itself again) and false when it refused at once.
#pragma once

#include "codeplug/codeplug_image.h"
#include "shell/run_state.h"

namespace zn::editor {

bool OpenMtqScreen(shell::RunState& rs, codeplug::CodeplugImage& image, shell::KeyBarSet set);
bool OpenRadioWideScanScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                             shell::KeyBarSet set);
bool OpenSignallingOptions(shell::RunState& rs, codeplug::CodeplugImage& image,
                           shell::KeyBarSet set);
bool OpenScanListScreen(shell::RunState& rs, codeplug::CodeplugImage& image, int mode,
                        shell::KeyBarSet set);
bool OpenModeUtility(shell::RunState& rs, codeplug::CodeplugImage& image, shell::KeyBarSet set);

}  // namespace zn::editor
