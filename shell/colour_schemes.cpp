/*
 * Resets groups of settings in rs.config, in memory only; nothing reaches the file until
 * SaveConfig runs.
 */
#include "shell/colour_schemes.h"

namespace zn::shell {
namespace {

// Changes the port number alone; the caller has to move the serial line, as ResetDefaults does
// through CheckSerialPort.
void SetPathDefaults(SetupConfig& config) {
  config.port = 1;
  config.carried_word = 2;
  config.third_path.SetText("");
  config.archive_path.SetText("ARCHIVE");
  config.backup_path.SetText("BACKUP");
}

}  // namespace

void SetDefaults(RunState& rs, int selector) {
  const ColourScheme& suited = rs.display.Monochrome() ? kMonoScheme : kColourScheme;
  switch (selector) {
    case kDefaultsAll:
      rs.config.colours = suited;
      SetPathDefaults(rs.config);
      break;
    case kDefaultsColours:
      rs.config.colours = suited;
      break;
    case kDefaultsPaths:
      SetPathDefaults(rs.config);
      break;
    case kDefaultsMono:
      rs.config.colours = kMonoScheme;
      break;
    case kDefaultsColour:
      rs.config.colours = kColourScheme;
      break;
    // An unknown selector leaves the settings as they are.
    default:
      break;
  }
}

}  // namespace zn::shell
