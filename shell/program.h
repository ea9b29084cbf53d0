// The program's spine: start-up, the main menu loop and the exit sequence.
#pragma once

#include <functional>
#include <string>

#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::shell {

// The main menu's submenus, which live in the folders above the shell. Each takes the key-bar set
// its caller wants back; an entry left empty is refused as an undefined key.
using Submenu = std::function<KeyDone(RunState&, KeyBarSet set)>;
struct Submenus {
  Submenu service;
  Submenu get_save;
  std::function<KeyDone(RunState&, KeyBarSet set, int caller)> change_view;
  Submenu print;
  Submenu file_maintenance;
};

// What start-up found, for the program to decide whether to run the menu.
enum class StartResult { kRun, kExit };

// Start-up steps 3 to 12: error messages, configuration, sign-on, serial-port check.
StartResult StartUp(RunState& rs);
void ShowSignOn(RunState& rs);
// The SETUP menu; the mono scheme and the default paths and port replace the settings only when
// `reset_settings` (no ZN410.CFG was found), so a missing adapter never discards a shop's paths.
void FirstRunSetup(RunState& rs, bool reset_settings);
void MainMenu(RunState& rs, const Submenus& submenus);
// Exit steps 1 to 4 (`from_menu` when the main menu was entered).
void ExitSequence(RunState& rs, bool from_menu);
// The program's exit statuses: a start-up that could not load what it needs is a failure.
inline constexpr int kExitDone = 0;
inline constexpr int kExitStartFailed = 1;

// Everything: start-up, the main menu, the exit. Returns the program's exit status.
int RunProgram(RunState& rs, const Submenus& submenus);

}  // namespace zn::shell
