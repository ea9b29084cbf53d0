#include "shell/setup_menu.h"

#include "shell/menu.h"

namespace zn::shell {

void SetupMenu(RunState& rs, int set) {
  MenuDefinition menu;
  menu.menu_id = 9;
  menu.set = 2;
  menu.tag = "SETUP";
  menu.help_topic = 9000;
  menu.title = "SERVICE SOFTWARE CONFIGURATION MENU";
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
  // The PC configuration and colour screens take their keys when they land.
  menu.dispatch = [](KeyCode, int) { return false; };
  RunMenu(rs, menu, set);
}

}  // namespace zn::shell
