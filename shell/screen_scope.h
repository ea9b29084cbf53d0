// An entered screen as a scope: entering draws the screen's key bar and tag, leaving puts the
// caller's back, so no way out of a screen can forget its caller's state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/menu.h"
#include "shell/run_state.h"

namespace zn::shell {

class ScreenScope {
 public:
  // Enters a screen with key-bar set `set` of the current menu's table and tag `tag`; leaving
  // restores `caller_set`.
  ScreenScope(RunState& rs, KeyBarSet set, std::string_view tag, KeyBarSet caller_set)
      : rs_(rs), caller_set_(caller_set) {
    EnterScreen(rs_, set, tag, saved_tag_);
  }
  // The same, for a screen whose key bar belongs to another menu's table (`menu_id`); the
  // caller's menu comes back before its key bar is drawn.
  ScreenScope(RunState& rs, MenuId menu_id, KeyBarSet set, std::string_view tag,
              KeyBarSet caller_set)
      : rs_(rs), caller_set_(caller_set), caller_menu_(rs.menu_id) {
    rs_.menu_id = menu_id;
    EnterScreen(rs_, set, tag, saved_tag_);
  }
  ~ScreenScope() {
    if (caller_menu_) rs_.menu_id = *caller_menu_;
    LeaveScreen(rs_, caller_set_, saved_tag_);
  }
  ScreenScope(const ScreenScope&) = delete;
  ScreenScope& operator=(const ScreenScope&) = delete;

 private:
  RunState& rs_;
  KeyBarSet caller_set_;
  std::optional<MenuId> caller_menu_;
  std::string saved_tag_;
};

}  // namespace zn::shell
