// The SERVICE MENU and its ALIGNMENT MENU: the way to the adjustments, the board replacement
// procedures and the control-head change of the codeplug editor.
#pragma once

#include <functional>

#include "link/bus_link.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::service {

// What the SERVICE MENU opens in other folders; the program wires them. A hook left empty
// beeps as an undefined key.
// A screen of another folder, given the menu's set; it returns what it did.
using ServiceHook = std::function<shell::KeyDone(shell::RunState& rs, shell::KeyBarSet set)>;
struct ServiceHooks {
  ServiceHook control_head_change;  // F7, when a codeplug is in memory: the editor's head change
  ServiceHook board_replacement;    // F6: the BOARD REPLACEMENT MENU
};

// Each menu runs until it is left; the caller's key bar (caller_set) is back, and what leaving
// did for the key that opened the menu is returned.
shell::KeyDone ServiceMenu(shell::RunState& rs, link::BusLink& bus, const ServiceHooks& hooks,
                           shell::KeyBarSet caller_set);
shell::KeyDone AlignmentMenu(shell::RunState& rs, link::BusLink& bus, shell::KeyBarSet caller_set);

}  // namespace zn::service
