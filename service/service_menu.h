// The SERVICE MENU and its ALIGNMENT MENU: the way to the adjustments, the board replacement
// procedures and the control-head change of the codeplug editor.
#pragma once

#include <functional>

#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::service {

// What the SERVICE MENU opens in other folders; the program wires them. A hook left empty
// beeps as an undefined key.
struct ServiceHooks {
  // F7, when a codeplug is in memory: the editor's control-head change, given the menu's set.
  std::function<void(shell::RunState& rs, shell::KeyBarSet set)> control_head_change;
  // F6: the BOARD REPLACEMENT MENU.
  std::function<void(shell::RunState& rs, shell::KeyBarSet set)> board_replacement;
};

// Returns when the current key is KeyQuit, after LeaveScreen(caller_set).
void ServiceMenu(shell::RunState& rs, link::BusLink& bus, const ServiceHooks& hooks,
                 shell::KeyBarSet caller_set);
void AlignmentMenu(shell::RunState& rs, link::BusLink& bus, shell::KeyBarSet caller_set);

}  // namespace zn::service
