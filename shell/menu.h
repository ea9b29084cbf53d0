// Menu screens, the function-key bar, and how every screen is entered and left.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::shell {

inline constexpr std::size_t kScreenTagLength = 80;

// Draws the menu held in rs.menu in the body window, shows prompt 1, reads one key (the current
// key, which it returns) and empties the menu texts.
KeyCode ShowMenu(RunState& rs);
// Draws the key bar of rs.menu_id's table, set `set`, and records the set.
void DrawKeyBar(RunState& rs, KeyBarSet set);
// Enters a screen: the new tag is added to the current trail ("SETUP" + ":COMPUTER"), whose old
// value goes into `saved_tag`; clears the status area, draws the key bar, clears the body and
// starts with no current key (KeyRedraw).
void EnterScreen(RunState& rs, KeyBarSet set, std::string_view tag, std::string& saved_tag);
// Leaves it: the caller's key bar and tag come back, and both message areas are emptied.
void LeaveScreen(RunState& rs, KeyBarSet set, const std::string& saved_tag);
// What F10 and Esc do in every menu and screen: the body is cleared, and the way out is the key's
// (Esc unwinds to the main menu).
KeyDone LeaveMenu(RunState& rs, KeyCode key);
// A way out `how` that no key of the screen's own gave (a path left inside a step): unwinding to
// the main menu clears the body as Esc's LeaveMenu does; any other way stands as it is.
KeyDone LeaveAs(RunState& rs, KeyDone how);
// Status 7 "Key Not Defined.  See Menu Below." and a beep.
void KeyNotDefined(RunState& rs);

// A menu reached from a function-key menu: its texts, key-bar set, tag, help topic and entries.
struct MenuDefinition {
  MenuId menu_id = kMainMenuId;
  KeyBarSet set{};
  std::string tag;
  Topic help_topic = topic::kNone;
  std::string title;
  std::array<std::string, 10> lines;  // F1 to F10, stored form ("F3  - PC CONFIGURATION...")
  // Runs the operation of a key and says what it did; nothing when the key has no entry. It is
  // given the menu's set. A leave ends the menu too.
  std::function<std::optional<KeyDone>(KeyCode key, KeyBarSet set)> dispatch;
};

// The menu loop every menu runs: F1 help, the entries, F10/Esc leave, other keys refused. Returns
// what leaving did for the key that opened the menu (Returned).
KeyDone RunMenu(RunState& rs, const MenuDefinition& menu, KeyBarSet caller_set);

}  // namespace zn::shell
