/*
 * Fills in a menu definition whose dispatch opens the PC configuration on F3 and the colour screen
 * on F7, then hands it to RunMenu, whose result is the caller's.
 */
#include "shell/setup_menu.h"

#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/configure_computer.h"
#include "shell/menu.h"
#include "shell/screen_colours.h"

namespace zn::shell {

KeyDone SetupMenu(RunState& rs, KeyBarSet set) {
  MenuDefinition menu;
  menu.menu_id = kSetupMenuId;
  menu.set = keybar::setup::kMenu;
  menu.tag = "SETUP";
  menu.help_topic = topic::kSetupMenu;
  menu.title = "SERVICE SOFTWARE CONFIGURATION MENU";
  // A new entry needs its text here and a matching branch in dispatch; neither is derived from the
  // other.
  menu.lines = {"F1  - HELP",
                "F2  -",
                "F3  - PC CONFIGURATION:  Drives, Paths, Ports, Etc.",
                "F4  -",
                "F5  -",
                "F6  -",
                "F7  - SCREEN COLOR Configuration",
                "F8  -",
                "F9  -",
                "F10 - EXIT/Return To MAIN Menu"};
  // Keys without a branch, F1 and F10 among them, give nullopt, which tells RunMenu that no screen
  // was run here.
  menu.dispatch = [&rs](KeyCode key, KeyBarSet menu_set) -> std::optional<KeyDone> {
    if (key == KeyF3) return ConfigureComputer(rs, menu_set);
    if (key == KeyF7) return ScreenColours(rs, menu_set);
    return std::nullopt;
  };
  return RunMenu(rs, menu, set);
}

}  // namespace zn::shell
