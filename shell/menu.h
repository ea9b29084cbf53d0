// Menu screens, the function-key bar, and how every screen is entered and left.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/run_state.h"

namespace zn::shell {

inline constexpr std::size_t kScreenTagLength = 80;

// Draws the menu held in rs.menu in the body window, shows prompt 1, reads one key into rs.key and
// empties the menu texts.
void ShowMenu(RunState& rs);
// Draws the key bar of rs.menu_id's table, set `set`, and records the set.
void DrawKeyBar(RunState& rs, KeyBarSet set);
// Enters a screen: the new tag is added to the current trail ("SETUP" + ":COMPUTER"), whose old
// value goes into `saved_tag`; clears the status area, draws the key bar and clears the body.
void EnterScreen(RunState& rs, KeyBarSet set, std::string_view tag, std::string& saved_tag);
// Leaves it: the caller's key bar and tag come back, both message areas are emptied, and the
// current key becomes KeyRedraw (KeyQuit when Esc is unwinding to the main menu).
void LeaveScreen(RunState& rs, KeyBarSet set, const std::string& saved_tag);
// What F10 and Esc do in every menu: clear the body and end the loop; Esc also unwinds.
void LeaveMenu(RunState& rs);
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
  // Runs the operation of a key; false when the key has no entry. It is given the menu's set.
  std::function<bool(KeyCode key, KeyBarSet set)> dispatch;
};

// The menu loop every menu runs: F1 help, the entries, F10/Esc leave, other keys refused.
void RunMenu(RunState& rs, const MenuDefinition& menu, KeyBarSet caller_set);

}  // namespace zn::shell
